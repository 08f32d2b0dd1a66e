/*
 * Binds animation event names to methods that pause, resume or flag the pillar's animator. Start
 * fetches that animator; while it is unset the calls do nothing.
 */
#include "game/puzzles/pillar_animation_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"

namespace beehive {

ENG_REGISTER(PillarAnimationController)

void PillarAnimationController::Awake() {
  RegisterAnimationEvent("PillarFullyUp", [this] { PillarFullyUp(); });
  RegisterAnimationEvent("PillarFullyDown", [this] { PillarFullyDown(); });
  RegisterAnimationEvent("StartPillarMoving", [this] { StartPillarMoving(); });
  RegisterAnimationEvent("StopPillarMoving", [this] { StopPillarMoving(); });
  RegisterAnimationEvent("StartPillarBounce", [this] { StartPillarBounce(); });
  RegisterAnimationEvent("StopPillarBounce", [this] { StopPillarBounce(); });
}

void PillarAnimationController::Start() {
  pillarAnimator = object().GetBehaviour<eng::Animator>();
}

void PillarAnimationController::SetSpeed(float speed) {
  if (pillarAnimator) pillarAnimator->speed = speed;
}

void PillarAnimationController::SetBool(const char* name, bool value) {
  if (pillarAnimator) pillarAnimator->SetBool(name, value);
}

// Speed 0 freezes the animator in the pose it has reached, until StartPillarMoving, the bounce or
// PillarBridgeController sets it back to 1.
void PillarAnimationController::PillarFullyUp() {
  SetSpeed(0);
  SetBool("isPillarUp", false);
}

void PillarAnimationController::PillarFullyDown() {
  SetSpeed(0);
  SetBool("isPillarDown", false);
}

void PillarAnimationController::StartPillarMoving() { SetSpeed(1); }

void PillarAnimationController::StopPillarMoving() { SetSpeed(0); }

void PillarAnimationController::StartPillarBounce() {
  SetBool("isPillarBounce", true);
  // Needed because PillarFullyUp leaves the speed at 0, where the bounce would not advance.
  SetSpeed(1);
}

// The speed is left as it is, so a running animator can still play its way out of the bounce.
void PillarAnimationController::StopPillarBounce() { SetBool("isPillarBounce", false); }

}  // namespace beehive
