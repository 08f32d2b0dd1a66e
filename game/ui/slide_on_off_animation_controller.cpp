/*
 * Passes a start or stop to each slide animation in the list, skipping unset references;
 * isAnimationOnTouch gates both directions.
 */
#include "game/ui/slide_on_off_animation_controller.h"

#include "game/ui/slide_on_off_animation.h"

namespace beehive {

ENG_REGISTER(SlideOnOffAnimationController)

void SlideOnOffAnimationController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("isAnimationOnTouch", &SlideOnOffAnimationController::isAnimationOnTouch);
  t.Add("slideOnOffAnimations", &SlideOnOffAnimationController::slideOnOffAnimations);
}

// Repeated starts do no harm: an animation that is already slid on returns before it touches its
// tween.
void SlideOnOffAnimationController::StartAnimation() {
  if (!isAnimationOnTouch) return;
  for (auto& a : slideOnOffAnimations)
    if (a) a->SlideOn();
}

void SlideOnOffAnimationController::StopAnimation() {
  if (!isAnimationOnTouch) return;
  for (auto& a : slideOnOffAnimations)
    if (a) a->SlideOff();
}

}  // namespace beehive
