/*
 * Plays one configured animator state whenever any of four camera signals arrives. The signals
 * share a single handler, so the state comes from selectedClipName and not from the signal.
 */
#include "game/cutscenes/tarrowin_intro_camera_signal_receiver.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/log/log.h"

namespace beehive {

ENG_REGISTER(TarrowinIntroCameraSignalReceiver)

void TarrowinIntroCameraSignalReceiver::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("cameraAnimator", &TarrowinIntroCameraSignalReceiver::cameraAnimator);
  t.Add("selectedClipName", &TarrowinIntroCameraSignalReceiver::selectedClipName);
}

void TarrowinIntroCameraSignalReceiver::Awake() {
  // A receiver that gets two of these signals plays the same state for both; different camera
  // moves need separate receivers, each with its own selectedClipName.
  Register("CameraZoomOutMoveLeft", [this] { CameraZoomOutMoveLeft(); });
  Register("CameraZoomOutIdle", [this] { CameraZoomOutIdle(); });
  Register("CameraShake", [this] { CameraShake(); });
  Register("CameraMoveLeftToHero", [this] { CameraMoveLeftToHero(); });
}

void TarrowinIntroCameraSignalReceiver::PlaySelectedClip() {
  if (!cameraAnimator) {
    eng::log::Warning("TarrowinIntroCameraSignalReceiver on " + object().name + ": no camera animator");
    return;
  }
  // The name is passed on unchecked, so it has to match a state of the assigned animator.
  cameraAnimator->Play(selectedClipName);
}

}  // namespace beehive
