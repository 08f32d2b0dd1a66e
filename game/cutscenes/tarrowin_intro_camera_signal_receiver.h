#pragma once
// The intro camera's moves: each signal's receiver plays the camera animation state it names.
#include <string>

#include "engine/core/registry.h"
#include "engine/timeline/signal_receiver.h"

namespace eng {
class Animator;
}

namespace beehive {

class TarrowinIntroCameraSignalReceiver : public eng::SignalReceiver {
  ENG_BEHAVIOUR(TarrowinIntroCameraSignalReceiver)
 public:
  eng::Ref<eng::Animator> cameraAnimator;
  std::string selectedClipName;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Awake() override;

  void CameraZoomOutMoveLeft() { PlaySelectedClip(); }
  void CameraZoomOutIdle() { PlaySelectedClip(); }
  void CameraShake() { PlaySelectedClip(); }
  void CameraMoveLeftToHero() { PlaySelectedClip(); }

 private:
  void PlaySelectedClip();
};

}  // namespace beehive
