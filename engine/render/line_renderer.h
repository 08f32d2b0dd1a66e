#pragma once
// A polyline with a width and colour running from its first point to its last, optionally striped;
// the stripes scroll with the material float "_Offset" (ropes, belts).
#include <vector>

#include "engine/core/registry.h"
#include "engine/render/renderer2d.h"

namespace eng {

class LineRenderer : public Renderer2D {
  ENG_BEHAVIOUR(LineRenderer)
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
  float stripeLength = 0;  // world units; 0 draws a plain line
  Color stripeColor{0, 0, 0, 0.35f};

  static void Declare(FieldTable<Behaviour>& t) {
    Renderer2D::Declare(t);
    t.Add("positions", &LineRenderer::positions);
    t.Add("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Add("loop", &LineRenderer::loop);
    t.Add("startWidth", &LineRenderer::startWidth);
    t.Add("endWidth", &LineRenderer::endWidth);
    t.Add("startColor", &LineRenderer::startColor);
    t.Add("endColor", &LineRenderer::endColor);
    t.Add("stripeLength", &LineRenderer::stripeLength);
    t.Add("stripeColor", &LineRenderer::stripeColor);
  }

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n);
  void SetPosition(int i, Vec3 p);
  Vec3 GetPosition(int i) const;
  void SetPositions(const std::vector<Vec3>& p) { positions = p; }
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }
  // The points in world space.
  std::vector<Vec2> WorldPoints() const;
  // Stretches of the line, as [from, to] distances along it, covered by stripes at the current offset.
  std::vector<std::pair<float, float>> StripeSpans(float totalLength) const;

  void Draw(Painter& painter) override;
};

}  // namespace eng
