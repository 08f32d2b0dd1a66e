#pragma once
// A spinning wheel: the wheel's controller owns its id, frees its body while a finger holds it and
// turns it back to its start on request; its rotator does the turning.
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace eng {
class Rigidbody2D;
}

namespace beehive {

class Rotator;

enum class TapState { Idle = 0, Started = 1, Cancelled = 2 };

class SpinningWheelController : public eng::Behaviour {
  ENG_BEHAVIOUR(SpinningWheelController)
 public:
  int id = 0;
  eng::Ref<Rotator> rotator;
  float rotationRestoreTime = 2.0f;
  eng::Ref<eng::Rigidbody2D> rb;
  eng::Vec3 initialRotation;  // Euler degrees on the first frame
  bool hasTapCancelled = false;
  bool movementStarted = false;
  bool isTouchOverCollider = false;
  TapState tapState = TapState::Idle;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Start() override;

  void RotatorEnabled(int wheelId);
  void RotatorDisabled(int wheelId);
  void RestoreWheel(int wheelId);
  eng::Sequence RotateWheelToInitialPosition();

 private:
  void FreezeRotation(bool freeze) const;
  eng::SequenceHandle restore_;
};

}  // namespace beehive

ENG_ENUM_NAMES(beehive::TapState, "Idle", "Started", "Cancelled")
