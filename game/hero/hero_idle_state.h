#pragma once
// Standing still, waiting for a walk or a jump request.
#include "game/hero/hero_base_state.h"

namespace beehive {

class HeroIdle : public HeroBaseState {
 public:
  const char* Name() const override { return "HeroIdle"; }
  void EnterState(HeroStateManager& hero) override;
  void UpdateState(HeroStateManager& hero) override;
};

}  // namespace beehive
