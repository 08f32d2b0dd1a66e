#pragma once
// Walking to a tapped x: speeds up through the first half of the way, slows down through the second,
// and gives up after timeWhileMoving seconds.
#include "game/hero/hero_base_state.h"

namespace beehive {

class HeroMove : public HeroBaseState {
 public:
  const char* Name() const override { return "HeroMove"; }
  float movementStartTime = 0;

  void EnterState(HeroStateManager& hero) override;
  void UpdateState(HeroStateManager& hero) override;
  void FixedUpdateState(HeroStateManager& hero) override;
  void OnCollisionEnter(HeroStateManager& hero, const eng::Collision2D& collision) override;
};

}  // namespace beehive
