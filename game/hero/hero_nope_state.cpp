/*
 * Shows the refusal and returns to idle once HeroNopeAnimation has waited out its clip and cleared
 * isNope; a walk or jump request ends it earlier.
 */
#include "game/hero/hero_nope_state.h"

#include "engine/log/log.h"
#include "game/hero/hero_state_manager.h"

namespace beehive {

void HeroNope::EnterState(HeroStateManager& hero) {
  eng::log::Message("Nope State Enter");
  // With no reason set, ShowThought logs a warning and the refusal goes on without a bubble.
  hero.ShowThought(hero.heroNopeReason.get());
  hero.SetHeroCurrentAnimationState(HeroAnimationStates::Nope);
  // Silent on a platform: the mechanism's own sound plays there.
  if (!HeroStateManager::isOnPlatform) hero.PlayHeroSound("Nope");
}

void HeroNope::UpdateState(HeroStateManager& hero) {
  if (hero.isMoving) hero.SwitchState(hero.MoveState);
  if (hero.isJumping) hero.SwitchState(hero.JumpState);
  if (!hero.isNope) hero.SwitchState(hero.IdleState);
}

}  // namespace beehive
