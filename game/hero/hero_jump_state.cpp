/*
 * Runs one jump: entry starts the arc through StartJump, each physics step advances it with
 * HandleJump, and the frame update goes back to idle. A cleared isJumping is the shared signal
 * that the arc is over.
 */
#include "game/hero/hero_jump_state.h"

#include "engine/log/log.h"
#include "game/hero/hero_state_manager.h"

namespace beehive {

void HeroJump::EnterState(HeroStateManager& hero) {
  if (!hero.IsWayOpen()) {
    // Across a click barrier: no arc; back to idle on the next grounded frame.
    hero.isJumping = false;
    return;
  }
  eng::log::Message("Jump State Enter");
  hero.SetHeroCurrentAnimationState(HeroAnimationStates::JumpUp);
  hero.PlayHeroSound("Jump");
  hero.PlayerVFX(hero.touchVFX);
  hero.StartJump();
}

void HeroJump::FixedUpdateState(HeroStateManager& hero) {
  if (hero.isJumping) hero.HandleJump();
}

void HeroJump::UpdateState(HeroStateManager& hero) {
  // While the arc runs the ground is not probed, as its first steps still touch it.
  if (hero.isJumping) return;
  bool grounded = hero.isGrounded();
  if (!grounded) return;
  eng::log::Trace("hero grounded on Jump state = " + std::string(grounded ? "True" : "False"));
  hero.isJumping = false;
  hero.SwitchState(hero.IdleState);
}

}  // namespace beehive
