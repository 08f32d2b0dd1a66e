#pragma once
// A tappable decoration (a plant, a creature): a tap on it shakes it for a moment, plays its sound and
// shows its effect; between taps it idles at its own animation speed.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Animator;
}

namespace beehive {

class SFXManager;

class InteractiveContoller : public eng::Behaviour {
  ENG_BEHAVIOUR(InteractiveContoller)
 public:
  int id = 0;
  eng::Ref<eng::Animator> animator;  // has the bool "isShaking"
  float idleAnimationSpeed = 0;
  eng::Ref<eng::Object> vfx;  // optional; shown while its particle effect plays
  bool shouldAnimateOnTouch = true;
  MiscSFX sfxName = MiscSFX{};
  float volume = 1.0f;
  float pitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;

  // How long one shake lasts.
  static constexpr float kShakeSeconds = 0.7f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void ActivateInteractive(int id);
  bool IsAnimating() const { return sequence_.IsRunning(); }

 private:
  eng::Sequence AnimationSequence();
  eng::SequenceHandle sequence_;
};

// The same class under its plain spelling.
using InteractiveController = InteractiveContoller;

}  // namespace beehive
