#pragma once
// Walking to a tapped x: speeds up to top speed, slows down over the last stretch only (what it takes to
// come down to the lowest speed), and gives up after timeWhileMoving seconds.
#include "game/hero/hero_base_state.h"

namespace beehive {

class HeroMove : public HeroBaseState {
 public:
  const char* Name() const override { return "HeroMove"; }
  float movementStartTime = 0;
  bool isSlowingDown = false;  // this walk has begun to slow down into its target

  void EnterState(HeroStateManager& hero) override;
  void UpdateState(HeroStateManager& hero) override;
  void FixedUpdateState(HeroStateManager& hero) override;
  void OnCollisionEnter(HeroStateManager& hero, const eng::Collision2D& collision) override;
};

}  // namespace beehive
