/*
 * Releases the hero from an escalator step when the hero enters this trigger and the step has the
 * expected id. Start caches the animator and the hero; the enter handler finishes the step's
 * animation, clears the hero's platform state and raises the barrier.
 */
#include "game/mechanisms/off_platform_trigger.h"

#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/hero/hero_state_manager.h"
#include "game/mechanisms/escalator_step_controller.h"
#include "game/mechanisms/mechanism_hero.h"

namespace beehive {

ENG_REGISTER(OffPlatformTrigger)

void OffPlatformTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("platform", &OffPlatformTrigger::platform);
  t.Add("platformId", &OffPlatformTrigger::platformId);
  t.Add("clickBarrier", &OffPlatformTrigger::clickBarrier);
}

void OffPlatformTrigger::Start() {
  if (platform) _platformAnimator = platform->GetBehaviourInChildren<eng::Animator>(true);
  heroStateManager = mech::LevelHeroState(world());
}

void OffPlatformTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!mech::IsHero(other) || !platform) return;
  const auto* step = platform->GetBehaviourInChildren<EscalatorStepController>(true);
  // Checked before anything is changed, so a platform without a step, or with another id, leaves
  // hero, animator and barrier untouched.
  if (!step || step->id != platformId) return;
  if (_platformAnimator) {
    _platformAnimator->SetBool("IsFinished", true);
    _platformAnimator->SetBool("IsMoving", false);
  }
  // A static flag shared by all heroes, so it is cleared even when no state manager is found
  // below.
  HeroStateManager::isOnPlatform = false;
  // The cached hero may be unset or gone; the collider that entered then leads to its state
  // manager.
  HeroStateManager* hero = heroStateManager ? heroStateManager.get() : mech::HeroOf(other);
  if (hero) {
    hero->OnPlatformCheck(platform->GetBehaviourInChildren<eng::Rigidbody2D>(true));
    hero->isMovementLocked = false;
    hero->jumpHeightTolerance = 1;
  }
  if (clickBarrier) clickBarrier->SetActive(true);
}

}  // namespace beehive
