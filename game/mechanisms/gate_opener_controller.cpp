/*
 * Carries the puzzle from the dropped handle to the turnable rotator. Start subscribes
 * HandleSlotActivated to the hub; that handler shows the rotator, starts the delayed activation
 * and sets rotationActivated. From then on manageRotation decides what a tap does, from that flag
 * and the isRotationAllowed flag shared by the gates. Taps arrive through a service hook installed
 * during static initialization.
 */
#include "game/mechanisms/gate_opener_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/tasks/awaitables.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/input/hero_input_manager.h"
#include "game/mechanisms/gate_controller.h"
#include "game/mechanisms/rotator_controller.h"
#include "game/mechanisms/rotator_handle_slot_controller.h"

namespace beehive {

ENG_REGISTER(GateOpenerController)

namespace {
// The hook captures nothing and looks the opener up on each tap, so it can be installed before an
// opener exists, and a tap without one does nothing.
[[maybe_unused]] const bool kServices = [] {
  Services().manageGateRotation = [] {
    if (GateOpenerController* opener = services::GateOpener()) opener->manageRotation();
  };
  return true;
}();
}  // namespace

void GateOpenerController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("gateOpenerRotator", &GateOpenerController::gateOpenerRotator);
  t.Add("rotatorHandleSlot", &GateOpenerController::rotatorHandleSlot);
  t.Add("rotatorController", &GateOpenerController::rotatorController);
  t.Add("rotatorHandleClickBarrier", &GateOpenerController::rotatorHandleClickBarrier);
  t.Add("handlePosition", &GateOpenerController::handlePosition);
  t.Add("gateOpenerHandTrigger", &GateOpenerController::gateOpenerHandTrigger);
  t.Add("gate", &GateOpenerController::gate);
}

void GateOpenerController::DeclareStatics(eng::StaticTable& t) {
  t.Add("rotationActivated", &GateOpenerController::rotationActivated);
  t.Add("isGateTriggered", &GateOpenerController::isGateTriggered);
}

void GateOpenerController::Awake() {
  RegisterAnimationEvent("RotatorHandleTriggerEnter", [this] { RotatorHandleTriggerEnter(); });
}

void GateOpenerController::Start() {
  // Both flags are static and outlive the object, so a newly started opener must clear what the
  // previous one left.
  rotationActivated = false;
  isGateTriggered = false;
  if (rotatorHandleSlot) {
    rotatorHandleSlotController = rotatorHandleSlot->GetBehaviour<RotatorHandleSlotController>();
    rotatorHandleSlotAnimator = rotatorHandleSlot->GetBehaviour<eng::Animator>();
  }
  if (GameEvents* hub = GameEvents::current())
    hub->onHandleSlotActivated.Subscribe(this, &GateOpenerController::HandleSlotActivated, eng::Until::Destroyed);
}

RotatorController* GateOpenerController::GateRotator() const {
  return gateOpenerRotator ? gateOpenerRotator->GetBehaviour<RotatorController>() : nullptr;
}

void GateOpenerController::HandleSlotActivated() {
  if (gateOpenerHandTrigger) gateOpenerHandTrigger->SetActive(false);
  // The rotator object is shown first; its Activating state follows half a second later from the
  // sequence.
  if (gateOpenerRotator) gateOpenerRotator->SetActive(true);
  activation_.Start(this, Activation());
  if (rotatorHandleClickBarrier) rotatorHandleClickBarrier->SetActive(false);
  // Set at once, not after the sequence's wait, so a tap within that half second already passes
  // this half of the test in manageRotation.
  rotationActivated = true;
  if (HeroInputManager* heroInput = HeroInputManager::instance()) heroInput->isHeroActionsAllowed = true;
}

eng::Sequence GateOpenerController::Activation() {
  co_await eng::WaitSeconds(0.5f);
  // Looked up after the wait, so a rotator that has gone in the meantime is skipped.
  if (RotatorController* rotator = GateRotator()) rotator->SetCurrentState(RotatorMovementStates::Activating);
}

void GateOpenerController::manageRotation() {
  GameEvents* hub = GameEvents::current();
  if (!hub) return;
  // Both conditions must hold. With the handle in its slot but the gate only half raised, the tap
  // reports the rotator as disabled and shakes it.
  if (rotationActivated && GateController::isRotationAllowed) {
    hub->RotatorEnabled(0);
    return;
  }
  hub->RotatorDisabled(0);
  if (RotatorController* rotator = GateRotator()) rotator->SetCurrentState(RotatorMovementStates::Shaking);
}

void GateOpenerController::RotatorHandleTriggerEnter() {
  if (rotatorHandleClickBarrier) rotatorHandleClickBarrier->SetActive(true);
}

}  // namespace beehive
