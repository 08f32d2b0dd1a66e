#pragma once
// A state of the state-machine brick: entered once when switched to, updated every frame while current.
namespace beehive {

class BrickStateManager;

class BrickBaseState {
 public:
  virtual ~BrickBaseState() = default;
  virtual void EnterState(BrickStateManager& brick) = 0;
  virtual void UpdateState(BrickStateManager& brick) = 0;
  virtual const char* Name() const = 0;
};

}  // namespace beehive
