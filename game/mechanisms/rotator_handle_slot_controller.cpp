/*
 * Sets the handle animator's "isDrop" bool and then announces the slot's activation through the
 * game events. A trigger entry and a direct call take the same path.
 */
#include "game/mechanisms/rotator_handle_slot_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(RotatorHandleSlotController)

void RotatorHandleSlotController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("handleSprite", &RotatorHandleSlotController::handleSprite);
}

void RotatorHandleSlotController::Awake() {
  if (handleSprite) handleAnimator = handleSprite->GetBehaviour<eng::Animator>();
}

// What entered is not examined, and each entry raises the event again.
void RotatorHandleSlotController::OnTriggerEnter2D(eng::Collider2D*) { RotatorHandleSlotActivator(); }

void RotatorHandleSlotController::RotatorHandleSlotActivator() {
  if (handleAnimator) handleAnimator->SetBool("isDrop", true);
  if (GameEvents* hub = GameEvents::current()) hub->HandleSlotActivated();
}

}  // namespace beehive
