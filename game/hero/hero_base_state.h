#pragma once
// One state of the hero's state machine. States keep no data of their own (the walk keeps its start
// time); everything lives in the manager, which calls these from its frame, physics and contact callbacks.
#include <string>

#include "engine/core/behaviour.h"

namespace beehive {

class HeroStateManager;

class HeroBaseState {
 public:
  virtual ~HeroBaseState() = default;
  virtual const char* Name() const = 0;
  virtual void EnterState(HeroStateManager& hero) = 0;
  virtual void UpdateState(HeroStateManager&) {}
  virtual void FixedUpdateState(HeroStateManager&) {}
  virtual void OnCollisionEnter(HeroStateManager&, const eng::Collision2D&) {}
  virtual void OnCollisionStay(HeroStateManager&, const eng::Collision2D&) {}
  virtual void OnCollisionExit(HeroStateManager&, const eng::Collision2D&) {}
  virtual void OnTriggerEnter(HeroStateManager&, eng::Collider2D*) {}
};

}  // namespace beehive
