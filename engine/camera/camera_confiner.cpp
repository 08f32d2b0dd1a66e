/*
 * Limits the view's centre on each axis to the bounds shrunk by half the view.
 */
#include "engine/camera/camera_confiner.h"

#include <algorithm>

namespace eng {

ENG_REGISTER(CameraConfiner2D)

CameraState CameraConfiner2D::ConfineTo(const CameraState& s, float aspect, const Bounds2D& b) {
  CameraState out = s;
  Vec2 half{s.orthographicSize * aspect, s.orthographicSize};
  auto axis = [](float p, float half, float lo, float hi) {
    // Bounds 0 to 20 with half 8 allow 8 to 12; half 12 gives the centre, 10, since std::clamp
    // needs its low limit not above its high one.
    if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;
    return std::clamp(p, lo + half, hi - half);
  };
  out.position = {axis(s.position.x, half.x, b.min.x, b.max.x), axis(s.position.y, half.y, b.min.y, b.max.y)};
  return out;
}

CameraState CameraConfiner2D::Confine(const CameraState& s, float aspect) const {
  const Collider2D* shape = boundingShape.get();
  if (!shape) return s;
  return ConfineTo(s, aspect, shape->bounds());
}

}  // namespace eng
