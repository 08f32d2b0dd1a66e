#pragma once
// The pressure plate of the escalator step: held down by the hero or by the dragged key it sets the
// step moving and runs its ropes and gears. The key resting on it is the puzzle's solved state, shared
// by all plates, read by the hero input and saved with the level.
#include "engine/animation/animator.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class SFXManager;
class HeroStateManager;
class MovingTextureController;
class GearsAnimationController;

class EscalatorPuzzleKeyActivator : public eng::Behaviour {
  ENG_BEHAVIOUR(EscalatorPuzzleKeyActivator)
 public:
  static constexpr float kLandingSeconds = 0.4f;
  // How high the hero may jump while the key holds the plate (1 otherwise).
  static constexpr float kKeyJumpTolerance = 2.0f;

  eng::Ref<eng::Object> escalatorStep;
  PuzzleActionsSFX sfxName = PuzzleActionsSFX{};
  float volume = 1.0f;
  float pitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;
  eng::Ref<MovingTextureController> ropesController;
  eng::Ref<GearsAnimationController> gearsAnimationController;
  static inline bool isKeyOnActivator = false;
  eng::Ref<eng::Animator> elevatorStepAnimator;
  eng::Ref<eng::Animator> animator;
  eng::Ref<HeroStateManager> heroStateManager;
  bool isHeroCollided = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareStatics(eng::StaticTable& t) { t.Add("isKeyOnActivator", &isKeyOnActivator); }
  // Lets the hero input ask whether the key rests on a plate.
  static void InstallHeroInputLink();

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerStay2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;

 private:
  bool HeroOnPlate() const;
  void HoldDown(bool held);
  void RunMachinery(bool run);
  eng::Sequence KeyLands();
  eng::SequenceHandle landing_;
};

}  // namespace beehive
