/*
 * Plays a sound when the animation raises "HandleInSlot", and puts the handle into its dropped
 * idle once the gate puzzle is reported solved. The two paths are independent: one comes from the
 * animator, the other from the game events.
 */
#include "game/mechanisms/rotator_handle_in_slot.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(RotatorHandleInSlot)

void RotatorHandleInSlot::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("sfxName", &RotatorHandleInSlot::sfxName);
  t.Add("volume", &RotatorHandleInSlot::volume);
  t.Add("pitch", &RotatorHandleInSlot::pitch);
  t.Add("isDroppedIdle", &RotatorHandleInSlot::isDroppedIdle);
}

void RotatorHandleInSlot::Awake() {
  RegisterAnimationEvent("HandleInSlot", [this] { HandleInSlot(); });
}

void RotatorHandleInSlot::Start() {
  sfxManager = services::Sfx();
  // Overrides a value set through the field table, so the handle starts as not dropped until the
  // event arrives.
  isDroppedIdle = false;
  if (GameEvents* hub = GameEvents::current())
    hub->onGatePuzzleSolved.Subscribe(this, &RotatorHandleInSlot::GatePuzzleSolved, eng::Until::Destroyed);
}

void RotatorHandleInSlot::GatePuzzleSolved(bool isSolved) {
  // A false report changes nothing, so it cannot undo an earlier solved one.
  if (!isSolved) return;
  isDroppedIdle = true;
  if (eng::Animator* animator = object().GetBehaviour<eng::Animator>()) animator->SetBool("isDroppedIdle", true);
}

void RotatorHandleInSlot::HandleInSlot() {
  if (sfxManager) sfxManager->PlayPuzzleActionsSFX(sfxName, volume, pitch);
}

}  // namespace beehive
