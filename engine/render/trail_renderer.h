#pragma once
// Leaves a fading ribbon behind its moving object: the positions of the last `time` seconds.
#include <deque>

#include "engine/core/registry.h"
#include "engine/render/renderer2d.h"

namespace eng {

class TrailRenderer : public Renderer2D {
  ENG_BEHAVIOUR(TrailRenderer)
 public:
  float time = 0.5f;
  float minVertexDistance = 0.05f;
  float startWidth = 0.2f, endWidth = 0;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  bool emitting = true;

  static void Declare(FieldTable<Behaviour>& t) {
    Renderer2D::Declare(t);
    t.Add("time", &TrailRenderer::time);
    t.Add("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.Add("startWidth", &TrailRenderer::startWidth);
    t.Add("endWidth", &TrailRenderer::endWidth);
    t.Add("startColor", &TrailRenderer::startColor);
    t.Add("endColor", &TrailRenderer::endColor);
    t.Add("emitting", &TrailRenderer::emitting);
  }

  struct Point {
    Vec2 position;
    float stamp;  // game time it was recorded
  };
  // Oldest first.
  const std::deque<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }

  void OnEnable() override {
    Renderer2D::OnEnable();
    Clear();
  }
  void LateUpdate() override;
  void Draw(Painter& painter) override;

 private:
  std::deque<Point> points_;
};

}  // namespace eng
