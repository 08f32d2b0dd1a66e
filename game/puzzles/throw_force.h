#pragma once
// Works out, every frame, a push towards its start position from a throw target: the direction from
// where the target stood to where this object stood, times the distance to the target now, times
// pushForce. Nothing applies the push to a body yet.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace beehive {

class ThrowForce : public eng::Behaviour {
  ENG_BEHAVIOUR(ThrowForce)
 public:
  eng::Ref<eng::Object> throwTo;
  float pushForce = 4;
  // Recorded on the first frame (x, y).
  eng::Vec2 startPosition, targetPosition;
  // The last frame's result.
  float distance = 0;
  eng::Vec2 direction, pushVector;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("throwTo", &ThrowForce::throwTo);
    t.Add("pushForce", &ThrowForce::pushForce);
  }

  void Start() override;
  void Update() override;
};

}  // namespace beehive
