#pragma once
// Pushing a rotator handle towards the tapped x by moving the hero's transform.
#include "game/hero/hero_base_state.h"

namespace beehive {

class HeroPush : public HeroBaseState {
 public:
  const char* Name() const override { return "HeroPush"; }
  void EnterState(HeroStateManager& hero) override;
  void UpdateState(HeroStateManager& hero) override;
  void FixedUpdateState(HeroStateManager& hero) override;
  void OnCollisionExit(HeroStateManager& hero, const eng::Collision2D& collision) override;
};

}  // namespace beehive
