/*
 * Ties the animation event BrickTouchRelease to a handler that clears TouchOn on this object's
 * animator, and does nothing if there is no animator.
 */
#include "game/puzzles/brick_animation_events.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"

namespace beehive {

ENG_REGISTER(BrickAnimationEvents)

void BrickAnimationEvents::Awake() {
  RegisterAnimationEvent("BrickTouchRelease", [this] { BrickTouchRelease(); });
}

void BrickAnimationEvents::BrickTouchRelease() {
  if (auto* animator = object().GetBehaviour<eng::Animator>()) animator->SetBool("TouchOn", false);
}

}  // namespace beehive
