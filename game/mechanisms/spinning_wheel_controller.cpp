#include "game/mechanisms/spinning_wheel_controller.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/ease.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/mechanisms/interactives_touch.h"

namespace beehive {

ENG_REGISTER(Rotator)
ENG_REGISTER(SpinningWheelController)

namespace {
float Angle360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}
}  // namespace

float SignedAngleDelta(float a, float b) {
  const float d = Angle360(b - a);
  return d > 180 ? d - 360 : d;
}

void Rotator::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("rotationSpeed", &Rotator::rotationSpeed);
  t.Add("rotatorSfxName", &Rotator::rotatorSfxName);
  t.Add("sfxVolume", &Rotator::sfxVolume);
  t.Add("sfxPitch", &Rotator::sfxPitch);
  t.Add("sfxTriggerAngle", &Rotator::sfxTriggerAngle);
  t.Add("cumulativeAngle", &Rotator::cumulativeAngle);
  t.Add("lastSfxAngle", &Rotator::lastSfxAngle);
  t.Add("isRotating", &Rotator::isRotating);
}

void Rotator::Start() {
  sfxManager = services::Sfx();
  mainCamera = services::MainCamera();
}

void Rotator::StartRotating() {
  isRotating = true;
  initialTouch = true;
  if (!sfxManager) sfxManager = services::Sfx();
  if (sfxManager) sfxManager->PlayMechSFX(rotatorSfxName, sfxVolume, sfxPitch);
}

void Rotator::StopRotating() {
  isRotating = false;
  if (sfxManager) sfxManager->StopMechSFX(rotatorSfxName);
}

void Rotator::FixedUpdate() {
  if (!isRotating) return;
  if (!mainCamera) mainCamera = services::MainCamera();
  eng::Vec3 touch;
  if (!InteractivesTouchWorldPoint(touch, mainCamera)) return;
  const eng::Vec3 centre = object().position();
  const float a = std::atan2(touch.y - centre.y, touch.x - centre.x) * 180.0f / 3.14159265f;
  if (initialTouch) {
    startRotation = object().localRotation();
    lastTouchAngle = a;
    cumulativeAngle = 0;
    initialTouch = false;
  } else {
    const float delta = SignedAngleDelta(lastTouchAngle, a);
    if (std::fabs(delta) < 30) cumulativeAngle += delta;  // a larger jump between two steps is ignored
    object().SetLocalRotation(Angle360(startRotation) + cumulativeAngle);
    lastTouchAngle = a;
  }
  const float z = object().rotation();
  if (std::fabs(SignedAngleDelta(lastSfxAngle, z)) >= sfxTriggerAngle) {
    if (sfxManager) sfxManager->PlayMechSFX(rotatorSfxName, sfxVolume, sfxPitch);
    lastSfxAngle = z;
  }
}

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
  const float to = from + SignedAngleDelta(from, initialRotation.z);  // the short way round
  for (float elapsed = 0; elapsed < rotationRestoreTime;) {
    co_await eng::NextFrame();
    elapsed += world().time.deltaTime;
    const float k = eng::tween::Evaluate(eng::Ease::OutQuad, eng::mathf::Clamp01(elapsed / rotationRestoreTime));
    object().SetRotation(eng::mathf::Lerp(from, to, k));
  }
  object().SetRotation(initialRotation.z);
  FreezeRotation(true);
  if (rotator) rotator->StopRotating();
}

}  // namespace beehive
