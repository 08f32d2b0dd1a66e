/*
 * Plays the loose handle's pop sound when its animation raises the "PlayRotatorHandlePopSFX"
 * event. Awake ties that event name to the method and Start fetches the sound manager.
 */
#include "game/mechanisms/rotator_handle.h"

#include "engine/core/object.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(RotatorHandle)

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
  // With no manager even after the second lookup, this pop stays silent and is not played later.
  if (sfxManager) sfxManager->PlayPuzzleActionsSFX(puzzlePopsSfxName, puzzlePopsSfxVolume, puzzlePopsSfxPitch);
}

}  // namespace beehive
