#pragma once
// The refusal: the thought bubble explains why, and the hero waits for the refusal animation.
#include "game/hero/hero_base_state.h"

namespace beehive {

class HeroNope : public HeroBaseState {
 public:
  const char* Name() const override { return "HeroNope"; }
  void EnterState(HeroStateManager& hero) override;
  void UpdateState(HeroStateManager& hero) override;
};

}  // namespace beehive
