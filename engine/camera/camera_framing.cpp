#include "engine/camera/camera_framing.h"

#include <cmath>

namespace eng {

ENG_REGISTER(CameraFraming)

namespace {
float Axis(float current, float aim, float dt, float damping, float deadZone, bool snap) {
  if (snap) return aim;
  float half = deadZone * 0.5f;
  float d = aim - current;
  // Only the part outside the dead zone pulls the camera.
  if (std::fabs(d) <= half) return current;
  float want = aim - (d > 0 ? half : -half);
  if (damping <= 0 || dt <= 0) return want;
  // Settles about 99% of the way in `damping` seconds, independent of frame rate.
  float k = 1 - std::exp(-4.6f * dt / damping);
  return current + (want - current) * k;
}
}  // namespace

Vec2 CameraFraming::Step(Vec2 current, Vec2 target, float dt, bool snap) const {
  Vec2 aim = target + trackedObjectOffset.xy();
  return {Axis(current.x, aim.x, dt, damping.x, deadZone.x, snap), Axis(current.y, aim.y, dt, damping.y, deadZone.y, snap)};
}

}  // namespace eng
