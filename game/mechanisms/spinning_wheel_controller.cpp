/*
 * Frees or locks a wheel's rotation on game events that carry its id, and turns it back to its
 * starting angle on request. Enabling unfreezes the body and starts the rotator, and disabling
 * does the reverse. Restoring eases the angle over several frames and ends in the same locked
 * state as disabling. The body belongs to the rotator's object, while the angle read and written
 * is that of the controller's own object.
 */
#include "game/mechanisms/spinning_wheel_controller.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/ease.h"
#include "game/core/game_events.h"
#include "game/mechanisms/rotator.h"

namespace beehive {

ENG_REGISTER(SpinningWheelController)

void SpinningWheelController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &SpinningWheelController::id);
  t.Add("rotator", &SpinningWheelController::rotator);
  t.Add("rotationRestoreTime", &SpinningWheelController::rotationRestoreTime);
  t.Add("hasTapCancelled", &SpinningWheelController::hasTapCancelled);
  t.Add("tapState", &SpinningWheelController::tapState);
}

void SpinningWheelController::Start() {
  movementStarted = false;
  isTouchOverCollider = false;
  // Must come before the freeze below, which does nothing while rb is unset.
  if (rotator) rb = rotator->object().GetBehaviour<eng::Rigidbody2D>();
  FreezeRotation(true);
  initialRotation = {0, 0, object().rotation()};
  if (GameEvents* hub = GameEvents::current()) {
    hub->onRotatorEnabled.Subscribe(this, &SpinningWheelController::RotatorEnabled);
    hub->onRotatorDisabled.Subscribe(this, &SpinningWheelController::RotatorDisabled);
    hub->onRestoreWheel.Subscribe(this, &SpinningWheelController::RestoreWheel);
  }
}

void SpinningWheelController::FreezeRotation(bool freeze) const {
  if (rb) rb->SetFreezeRotation(freeze);
}

void SpinningWheelController::RotatorEnabled(int wheelId) {
  if (wheelId != id) return;
  hasTapCancelled = false;
  eng::log::Message("RotatorEnabled");
  FreezeRotation(false);
  if (rotator) rotator->StartRotating();
}

void SpinningWheelController::RotatorDisabled(int wheelId) {
  if (wheelId != id) return;
  hasTapCancelled = true;
  eng::log::Message("RotatorDisabled and id = " + std::to_string(wheelId));
  FreezeRotation(true);
  if (rotator) rotator->StopRotating();
}

void SpinningWheelController::RestoreWheel(int wheelId) {
  if (wheelId != id) return;
  restore_.Start(this, RotateWheelToInitialPosition());
}

eng::Sequence SpinningWheelController::RotateWheelToInitialPosition() {
  hasTapCancelled = true;
  const float from = object().rotation();
  // From 350 with a start of 10 the delta is 20, so the target is 370 and the wheel passes through
  // 360 instead of swinging back through 180.
  const float to = from + SignedAngleDelta(from, initialRotation.z);  // the short way round
  // A restore time of zero skips the loop, so there is no division by zero and the wheel snaps to
  // its start.
  for (float elapsed = 0; elapsed < rotationRestoreTime;) {
    co_await eng::NextFrame();
    elapsed += world().time.deltaTime;
    // The clamp keeps a long last frame from overshooting. Halfway through, OutQuad gives 0.75, so
    // the turn from 350 to 370 is already at 365.
    const float k = eng::tween::Evaluate(eng::Ease::OutQuad, eng::mathf::Clamp01(elapsed / rotationRestoreTime));
    object().SetRotation(eng::mathf::Lerp(from, to, k));
  }
  // Stores the original angle itself, since the eased target can differ from it by a full turn
  // (370 for 10).
  object().SetRotation(initialRotation.z);
  FreezeRotation(true);
  if (rotator) rotator->StopRotating();
}

}  // namespace beehive
