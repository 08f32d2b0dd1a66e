#pragma once
// The four states of the state-machine brick: idle until a drag starts, moving up while it lasts,
// dropping once it ends (and staying there: nothing brings it back), and a returning state no one uses.
#include "game/puzzles/brick_base_state.h"

namespace beehive {

class BrickIdle : public BrickBaseState {
 public:
  void EnterState(BrickStateManager& brick) override;
  void UpdateState(BrickStateManager& brick) override;
  const char* Name() const override { return "IdleState"; }
};

class BrickMovingUp : public BrickBaseState {
 public:
  void EnterState(BrickStateManager& brick) override;
  void UpdateState(BrickStateManager& brick) override;
  const char* Name() const override { return "MovingUpState"; }
};

class BrickDropping : public BrickBaseState {
 public:
  void EnterState(BrickStateManager& brick) override;
  void UpdateState(BrickStateManager&) override {}
  const char* Name() const override { return "DroppingState"; }
};

class BrickReturning : public BrickBaseState {
 public:
  void EnterState(BrickStateManager&) override {}
  void UpdateState(BrickStateManager&) override {}
  const char* Name() const override { return "ReturningState"; }
};

}  // namespace beehive
