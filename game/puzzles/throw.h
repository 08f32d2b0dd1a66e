#pragma once
// Throws its object along a vertical sine arc to where a target stood when the throw began: the
// transform is moved every frame (no physics impulse), and a RotateObject on the object spins meanwhile.
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace eng {
class Object;
}

namespace beehive {

class Throw : public eng::Behaviour {
  ENG_BEHAVIOUR(Throw)
 public:
  float throwDuration = 2;
  // Height of the peak above the straight line from start to target, in world units.
  float arcHeight = 5;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("throwDuration", &Throw::throwDuration);
    t.Add("arcHeight", &Throw::arcHeight);
  }

  // Stops the throw under way (the object stays where it is) and throws from here to the target's
  // current world position over throwDuration. A missing target throws nothing.
  void ThrowTo(eng::Object* target);
  // The throw itself, advancing once per frame; the last step may overshoot t = 1 a little, so the
  // object can end slightly below the target (it is not snapped).
  eng::Sequence ThrowToPosition(eng::Vec3 targetPosition, float duration);
  // start + (end - start) * clamp(t), raised by sin(pi t) * arcHeight; t itself is not clamped.
  eng::Vec3 CalculateArcPoint(eng::Vec3 start, eng::Vec3 end, float t) const;
  bool IsThrowing() const { return throw_.IsRunning(); }

 private:
  void SetSpinning(bool spinning);
  eng::SequenceHandle throw_;
};

}  // namespace beehive
