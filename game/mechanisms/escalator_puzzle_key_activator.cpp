/*
 * Runs a pressure plate that the hero or an object tagged Key can hold down. Entry presses the
 * plate and starts the step animation, ropes and gears; for a key, each stay event renews that
 * state, and an exit releases it. The hero takes precedence: while its isOnActivator is set, key
 * events do not press the plate. Whether a key lies here is kept in a static flag, which the
 * hero's input reads through a link.
 */
#include "game/mechanisms/escalator_puzzle_key_activator.h"

#include "engine/core/object.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/hero_input_links.h"
#include "game/mechanisms/gears_animation_controller.h"
#include "game/mechanisms/mechanism_hero.h"
#include "game/mechanisms/moving_texture_controller.h"

namespace beehive {

ENG_REGISTER(EscalatorPuzzleKeyActivator)

void EscalatorPuzzleKeyActivator::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("escalatorStep", &EscalatorPuzzleKeyActivator::escalatorStep);
  t.Add("sfxName", &EscalatorPuzzleKeyActivator::sfxName);
  t.Add("volume", &EscalatorPuzzleKeyActivator::volume);
  t.Add("pitch", &EscalatorPuzzleKeyActivator::pitch);
}

void EscalatorPuzzleKeyActivator::InstallHeroInputLink() {
  // Fills the link only when it is empty, so further activators leave it as it is. The flag it
  // reads is static and therefore shared by all of them.
  if (!HeroInputLinks::isKeyOnActivator)
    HeroInputLinks::isKeyOnActivator = [] { return EscalatorPuzzleKeyActivator::isKeyOnActivator; };
}

void EscalatorPuzzleKeyActivator::Awake() { InstallHeroInputLink(); }

void EscalatorPuzzleKeyActivator::Start() {
  sfxManager = services::Sfx();
  if (escalatorStep) elevatorStepAnimator = escalatorStep->GetBehaviourInChildren<eng::Animator>(true);
  ropesController = object().GetBehaviour<MovingTextureController>();
  gearsAnimationController = object().GetBehaviour<GearsAnimationController>();
  animator = object().GetBehaviour<eng::Animator>();
  heroStateManager = mech::LevelHeroState(world());
  isHeroCollided = false;
  // Begins at rest; it has to come after the lookups above, since it works through the controllers
  // they found.
  RunMachinery(false);
}

// With no hero known this is false, so a key can still press the plate.
bool EscalatorPuzzleKeyActivator::HeroOnPlate() const { return heroStateManager && heroStateManager->isOnActivator; }

// The two bools are set as opposites in one place so that they cannot contradict each other.
void EscalatorPuzzleKeyActivator::HoldDown(bool held) {
  if (animator) {
    animator->SetBool("ToggleOn", held);
    animator->SetBool("ToggleOff", !held);
  }
}

void EscalatorPuzzleKeyActivator::RunMachinery(bool run) {
  if (ropesController) run ? ropesController->StartMovingTexture() : ropesController->StopMovingTexture();
  if (gearsAnimationController)
    run ? gearsAnimationController->StartGearAnimation() : gearsAnimationController->StopGearAnimaton();
}

void EscalatorPuzzleKeyActivator::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other) return;
  // isHeroCollided keeps a hero with several colliders from repeating this block, and so the
  // surprised sound, until an exit clears it.
  if (mech::IsHero(other) && !isHeroCollided) {
    if (!heroStateManager) heroStateManager = mech::HeroOf(other);
    if (heroStateManager) heroStateManager->isOnActivator = true;
    if (elevatorStepAnimator) {
      elevatorStepAnimator->SetBool("IsMoving", true);
      elevatorStepAnimator->SetBool("IsFinished", false);
    }
    HoldDown(true);
    if (heroStateManager && heroStateManager->sfxManager)
      heroStateManager->sfxManager->PlayHeroSFX(HeroSFX::Surprised, 1.0f, 1.0f);
    isHeroCollided = true;
  }
  // Tested after the hero's block, which may just have set isOnActivator, so a key arriving with
  // the hero on the plate is passed over.
  if (!HeroOnPlate() && mech::IsTagged(other, "Key")) {
    if (elevatorStepAnimator) elevatorStepAnimator->SetBool("IsMoving", true);
    HoldDown(true);
    // The landing sound is meant for a fresh arrival: with the flag already set, no sequence
    // starts.
    if (!isKeyOnActivator) landing_.Start(this, KeyLands());
  }
  RunMachinery(true);
}

eng::Sequence EscalatorPuzzleKeyActivator::KeyLands() {
  co_await eng::WaitSeconds(kLandingSeconds);
  if (sfxManager) sfxManager->PlayPuzzleActionsSFX(sfxName, volume, pitch);
  isKeyOnActivator = true;
}

// Also covers the hero stepping off while a key still lies here: that exit releases everything,
// and the key's next stay event presses the plate again.
void EscalatorPuzzleKeyActivator::OnTriggerStay2D(eng::Collider2D* other) {
  if (HeroOnPlate() || !mech::IsTagged(other, "Key")) return;
  if (elevatorStepAnimator) elevatorStepAnimator->SetBool("IsMoving", true);
  HoldDown(true);
  isKeyOnActivator = true;
  // Lasts while the key holds the plate; the exit below puts the tolerance back to 1.
  if (heroStateManager) heroStateManager->jumpHeightTolerance = kKeyJumpTolerance;
  RunMachinery(true);
}

void EscalatorPuzzleKeyActivator::OnTriggerExit2D(eng::Collider2D* other) {
  // Other bodies leaving must not release a plate that the hero or a key still holds.
  if (!mech::IsHero(other) && !mech::IsTagged(other, "Key")) return;
  if (heroStateManager) {
    heroStateManager->isOnActivator = false;
    heroStateManager->jumpHeightTolerance = 1;
  }
  isHeroCollided = false;
  if (elevatorStepAnimator) elevatorStepAnimator->SetBool("IsMoving", false);
  HoldDown(false);
  isKeyOnActivator = false;
  if (object().activeInHierarchy()) RunMachinery(false);
}

}  // namespace beehive
