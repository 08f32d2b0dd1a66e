/*
 * Keeps one instance alive across scene loads and passes its movement state to the animator. The
 * first to wake registers itself; a later one reports an error and destroys its own object.
 */
#include "game/ui/animation_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace beehive {

ENG_REGISTER(AnimationController)

void AnimationController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("_animatorController", &AnimationController::_animatorController);
  t.Add("_currentState", &AnimationController::_currentState);
}

void AnimationController::Awake() {
  if (instance_ && instance_.get() != this) {
    eng::log::Error("Two instances of AnimationController found. Destroying object: " + object().name);
    world().Destroy(&object());
    return;
  }
  instance_ = this;
  world().DontDestroyOnLoad(&object());
}

void AnimationController::OnDestroy() {
  // A destroyed duplicate must not clear the reference to the registered instance.
  if (instance_.get() == this) instance_ = nullptr;
}

void AnimationController::SetCurrentState(MovementStates s) {
  // Stored before the animator test, so CurrentState reports it either way.
  _currentState = s;
  if (!_animatorController) return;
  _animatorController->SetBool("Walk", s == MovementStates::Walk);
  _animatorController->SetBool("Jump", false);
}

}  // namespace beehive
