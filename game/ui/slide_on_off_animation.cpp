/*
 * Slides an object along its local x axis between the position recorded in Start and a point
 * slideDistance away. isSlidOn flips as a slide begins, not when it arrives, so the opposite call
 * can turn a slide around halfway.
 */
#include "game/ui/slide_on_off_animation.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"

namespace beehive {

ENG_REGISTER(SlideOnOffAnimation)

void SlideOnOffAnimation::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("slideDistance", &SlideOnOffAnimation::slideDistance);
  t.Add("slideDuration", &SlideOnOffAnimation::slideDuration);
  t.Add("easeType", &SlideOnOffAnimation::easeType);
  t.Add("isSlidOn", &SlideOnOffAnimation::isSlidOn);
}

// Both targets are computed from this stored position, so interrupted slides do not drift: from x
// = 2 with slideDistance 1, on aims at 3 and off at 2.
void SlideOnOffAnimation::Start() { initialPosition = object().localPosition(); }

void SlideOnOffAnimation::SlideOn() {
  if (isSlidOn) return;
  // Ends an opposite slide that is still under way, so two tweens do not drive x together.
  eng::tween::Kill(&object());
  eng::log::Message("SlideOn");
  eng::tween::MoveLocalX(object(), initialPosition.x + slideDistance, slideDuration).SetEase(easeType);
  isSlidOn = true;
}

void SlideOnOffAnimation::SlideOff() {
  eng::log::Message("SlideOff");
  if (!isSlidOn) return;
  eng::tween::Kill(&object());
  eng::tween::MoveLocalX(object(), initialPosition.x, slideDuration).SetEase(easeType);
  isSlidOn = false;
}

}  // namespace beehive
