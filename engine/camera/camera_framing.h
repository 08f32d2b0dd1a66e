#pragma once
// Framing of a virtual camera's follow target: offset from the target, damping and a dead zone.
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"

namespace eng {

class CameraFraming : public Behaviour {
  ENG_BEHAVIOUR(CameraFraming)
 public:
  Vec3 trackedObjectOffset;  // world units added to the target's position
  Vec2 damping{0.5f, 0.5f};  // seconds to settle on each axis; 0 follows rigidly
  Vec2 deadZone;             // width and height around the aim point where the target moves freely

  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("trackedObjectOffset", &CameraFraming::trackedObjectOffset);
    t.Add("damping", &CameraFraming::damping);
    t.Add("deadZone", &CameraFraming::deadZone);
  }

  // Moves `current` towards the target over dt seconds; snap skips damping.
  Vec2 Step(Vec2 current, Vec2 target, float dt, bool snap) const;
};

}  // namespace eng
