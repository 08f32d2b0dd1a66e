/*
 * Turns an object with a finger dragged round its centre. StartRotating arms it, the next physics
 * step with a touch takes the starting angles, and later steps add up the finger's movement until
 * StopRotating. The sound follows the object's resulting rotation, not the finger.
 */
#include "game/mechanisms/rotator.h"

#include <cmath>

#include "engine/core/object.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"
#include "game/mechanisms/interactives_touch.h"

namespace beehive {

ENG_REGISTER(Rotator)

namespace {
float Angle360(float degrees) {
  // fmod keeps the sign, so -30 stays -30 and needs the 360 added to become 330.
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}
}  // namespace

float SignedAngleDelta(float a, float b) {
  // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340 and becomes -20.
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
  // Makes the next step take new starting angles, so the wheel does not jump to the finger.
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
    // Updated even when the jump was ignored, so turning goes on from the finger's new place.
    lastTouchAngle = a;
  }
  const float z = object().rotation();
  // At the default 40, a last sound at 350 is followed by the next at 30.
  if (std::fabs(SignedAngleDelta(lastSfxAngle, z)) >= sfxTriggerAngle) {
    if (sfxManager) sfxManager->PlayMechSFX(rotatorSfxName, sfxVolume, sfxPitch);
    lastSfxAngle = z;
  }
}

}  // namespace beehive
