/*
 * Copies the declared speed to the animator in Start; changing the field later has no effect by
 * itself.
 */
#include "game/ui/animation_speed_controller.h"

#include "engine/animation/animator.h"

namespace beehive {

ENG_REGISTER(AnimationSpeedController)

void AnimationSpeedController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("animator", &AnimationSpeedController::animator);
  t.Add("speed", &AnimationSpeedController::speed);
}

void AnimationSpeedController::Start() {
  if (animator) animator->speed = speed;
}

}  // namespace beehive
