/*
 * LateUpdate records world positions with their game time and drops old ones; Draw turns what is
 * left into a strip, newest first. Points are already in world space, so no object transform is
 * applied.
 */
#include "engine/render/trail_renderer.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

ENG_REGISTER(TrailRenderer)

void TrailRenderer::LateUpdate() {
  float now = world().time.time;
  while (!points_.empty() && now - points_.front().stamp > time) points_.pop_front();
  // Expiry runs before this check, so an existing trail still fades out after emitting stops.
  if (!emitting) return;
  Vec2 at = object().position().xy();
  if (points_.empty() || Vec2::Distance(points_.back().position, at) >= minVertexDistance)
    points_.push_back({at, now});
}

void TrailRenderer::Draw(Painter& p) {
  if (points_.empty() || time <= 0) return;
  float now = world().time.time;
  std::vector<Painter::StripPoint> strip;
  auto add = [&](Vec2 pos, float age) {
    // At time 0.5, a point aged 0.25 gets the halfway width and colour.
    float t = mathf::Clamp01(age / time);
    Color c{mathf::Lerp(startColor.r, endColor.r, t), mathf::Lerp(startColor.g, endColor.g, t),
            mathf::Lerp(startColor.b, endColor.b, t), mathf::Lerp(startColor.a, endColor.a, t)};
    strip.push_back({pos, mathf::Lerp(startWidth, endWidth, t), c});
  };
  if (emitting) add(object().position().xy(), 0);
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, now - it->stamp);
  p.Strip(strip, false);
}

}  // namespace eng
