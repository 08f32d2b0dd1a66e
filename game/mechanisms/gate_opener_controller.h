#pragma once
// Ties the gate puzzle together: the rotator handle's slot, the rotator and the gate. Once the blue
// hand has dropped the handle into the slot the rotator comes alive; a tap on it enables turning
// while the gate stands fully raised, and shakes it otherwise.
#include "engine/animation/animation_event_receiver.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace eng {
class Animator;
}

namespace beehive {

class RotatorController;
class RotatorHandleSlotController;

class GateOpenerController : public eng::Behaviour, public eng::AnimationEventReceiver {
  ENG_BEHAVIOUR(GateOpenerController)
 public:
  eng::Ref<eng::Object> gateOpenerRotator;  // hidden until the handle is in the slot
  eng::Ref<eng::Object> rotatorHandleSlot;
  eng::Ref<RotatorHandleSlotController> rotatorHandleSlotController;  // taken from the slot
  eng::Ref<eng::Animator> rotatorHandleSlotAnimator;                  // taken from the slot
  eng::Ref<RotatorController> rotatorController;
  eng::Ref<eng::Object> rotatorHandleClickBarrier;
  eng::Vec3 handlePosition;
  eng::Ref<eng::Object> gateOpenerHandTrigger;
  eng::Ref<eng::Object> gate;

  static inline bool rotationActivated = false;  // the handle is in the slot and the rotator is live
  static inline bool isGateTriggered = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareStatics(eng::StaticTable& t);

  void Awake() override;
  void Start() override;

  void HandleSlotActivated();
  // A tap on the rotator.
  void manageRotation();
  // Called by the handle's authored animation.
  void RotatorHandleTriggerEnter();

  // The rotator's controller (on gateOpenerRotator), or nullptr.
  RotatorController* GateRotator() const;

 private:
  eng::Sequence Activation();
  eng::SequenceHandle activation_;
};

}  // namespace beehive
