/*
 * Declares the two movement states and the controller that holds the current one. Callers go
 * through Instance(), which is null until a controller has woken, and change the state with
 * SetCurrentState so that the animator is updated with it.
 */
#pragma once
// One kept-alive switch between a walker's idle and walk animations.
#include "engine/core/registry.h"

namespace eng {
class Animator;
}

namespace beehive {

enum class MovementStates { Idle = 0, Walk = 1 };

}  // namespace beehive

ENG_ENUM_NAMES(beehive::MovementStates, "Idle", "Walk")

namespace beehive {

class AnimationController : public eng::Behaviour {
  ENG_BEHAVIOUR(AnimationController)
 public:
  eng::Ref<eng::Animator> _animatorController;

  static AnimationController* Instance() { return instance_.get(); }

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Awake() override;
  void OnDestroy() override;

  MovementStates CurrentState() const { return _currentState; }
  void SetCurrentState(MovementStates s);

 private:
  MovementStates _currentState = MovementStates::Idle;
  static inline eng::Ref<AnimationController> instance_;
};

}  // namespace beehive
