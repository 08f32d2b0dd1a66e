#pragma once
// The jump arc towards a double-tapped point, landing at the hero's own height.
#include "game/hero/hero_base_state.h"

namespace beehive {

class HeroJump : public HeroBaseState {
 public:
  const char* Name() const override { return "HeroJump"; }
  void EnterState(HeroStateManager& hero) override;
  void UpdateState(HeroStateManager& hero) override;
  void FixedUpdateState(HeroStateManager& hero) override;
};

}  // namespace beehive
