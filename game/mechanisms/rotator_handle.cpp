#include "game/mechanisms/rotator_handle.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(RotatorHandle)
ENG_REGISTER(RotatorHandleSlotController)
ENG_REGISTER(RotatorHandleInSlot)

void RotatorHandle::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("puzzlePopsSfxName", &RotatorHandle::puzzlePopsSfxName);
  t.Add("puzzlePopsSfxVolume", &RotatorHandle::puzzlePopsSfxVolume);
  t.Add("puzzlePopsSfxPitch", &RotatorHandle::puzzlePopsSfxPitch);
}

void RotatorHandle::Awake() {
  RegisterAnimationEvent("PlayRotatorHandlePopSFX", [this] { PlayRotatorHandlePopSFX(); });
}

void RotatorHandle::Start() { sfxManager = services::Sfx(); }

void RotatorHandle::PlayRotatorHandlePopSFX() {
  // The mini hives may pop the handle out before its first frame.
  if (!sfxManager) sfxManager = services::Sfx();
  if (sfxManager) sfxManager->PlayPuzzleActionsSFX(puzzlePopsSfxName, puzzlePopsSfxVolume, puzzlePopsSfxPitch);
}

void RotatorHandleSlotController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("handleSprite", &RotatorHandleSlotController::handleSprite);
}

void RotatorHandleSlotController::Awake() {
  if (handleSprite) handleAnimator = handleSprite->GetBehaviour<eng::Animator>();
}

void RotatorHandleSlotController::OnTriggerEnter2D(eng::Collider2D*) { RotatorHandleSlotActivator(); }

void RotatorHandleSlotController::RotatorHandleSlotActivator() {
  if (handleAnimator) handleAnimator->SetBool("isDrop", true);
  if (GameEvents* hub = GameEvents::current()) hub->HandleSlotActivated();
}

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
  isDroppedIdle = false;
  if (GameEvents* hub = GameEvents::current())
    hub->onGatePuzzleSolved.Subscribe(this, &RotatorHandleInSlot::GatePuzzleSolved, eng::Until::Destroyed);
}

void RotatorHandleInSlot::GatePuzzleSolved(bool isSolved) {
  if (!isSolved) return;
  isDroppedIdle = true;
  if (eng::Animator* animator = object().GetBehaviour<eng::Animator>()) animator->SetBool("isDroppedIdle", true);
}

void RotatorHandleInSlot::HandleInSlot() {
  if (sfxManager) sfxManager->PlayPuzzleActionsSFX(sfxName, volume, pitch);
}

}  // namespace beehive
