/*
 * Resets the walking speed on entry, so a walk from idle starts at initialMovingSpeed, and leaves
 * once a request has set isMoving or isJumping.
 */
#include "game/hero/hero_idle_state.h"

#include "engine/log/log.h"
#include "game/hero/hero_state_manager.h"

namespace beehive {

void HeroIdle::EnterState(HeroStateManager& hero) {
  eng::log::Message("Hero Idle State Enter");
  hero.SetHeroCurrentAnimationState(HeroAnimationStates::Idle);
  hero.movingSpeed = hero.initialMovingSpeed;
}

void HeroIdle::UpdateState(HeroStateManager& hero) {
  if (hero.isMoving) hero.SwitchState(hero.MoveState);
  if (hero.isJumping) hero.SwitchState(hero.JumpState);
}

}  // namespace beehive
