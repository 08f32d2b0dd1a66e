/*
 * Swings a physics lever between two angles when something strikes it. The striker's layer picks
 * the direction, and the strike starts the Swing sequence and sends a switch event with the
 * lever's id. Swing adds torque on each physics step until the angle is within tolerance, then
 * snaps the body to the target and raises rotationStopped. Its next pass lowers that flag again
 * and ends.
 */
#include "game/mechanisms/escalator_switch_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(EscalatorSwitchController)

void EscalatorSwitchController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &EscalatorSwitchController::id);
  t.Add("activatingColliderLayerDown", &EscalatorSwitchController::activatingColliderLayerDown);
  t.Add("activatingColliderLayerUp", &EscalatorSwitchController::activatingColliderLayerUp);
  t.Add("elevatorSwitchHitSfxName", &EscalatorSwitchController::elevatorSwitchHitSfxName);
  t.Add("elevatorSwitchHitSfxVolume", &EscalatorSwitchController::elevatorSwitchHitSfxVolume);
  t.Add("elevatorSwitchHitSfxPitch", &EscalatorSwitchController::elevatorSwitchHitSfxPitch);
  t.Add("targetRotationAngle", &EscalatorSwitchController::targetRotationAngle);
  t.Add("torqueForce", &EscalatorSwitchController::torqueForce);
  t.Add("stopRotationTolerance", &EscalatorSwitchController::stopRotationTolerance);
}

void EscalatorSwitchController::Start() {
  rb = object().GetBehaviour<eng::Rigidbody2D>();
  // Taken before any strike, since this angle is the target of the swing back.
  initialRotation = rb ? rb->rotation() : object().rotation();
  sfxManager = services::Sfx();
}

namespace {
// The mask holds one bit per layer: mask 5 has bits 0 and 2 set and so accepts layers 0 and 2. The
// range check comes first because shifting by a negative count or by 32 is undefined.
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u); }
}  // namespace

void EscalatorSwitchController::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (!c.other) return;
  const int layer = c.other->layer;
  // Strikes are ignored while rotationStopped is up, which lasts from the snap to the next pass of
  // Swing.
  if (InMask(activatingColliderLayerDown, layer) && !rotationStopped) {
    swing_.Start(this, Swing(targetRotationAngle, torqueForce));
    isSwitchTriggered = true;
    GameEvents::current()->EscalatorSwitchChange(id, true);
  }
  if (InMask(activatingColliderLayerUp, layer) && !rotationStopped) {
    swing_.Start(this, Swing(initialRotation, -torqueForce));
    isSwitchTriggered = true;
    GameEvents::current()->EscalatorSwitchChange(id, true);
  }
}

float EscalatorSwitchController::AngleBackToZero(float rotationDegrees) {
  // A rotation of 270 gives -270, then 90; a rotation of 450 gives -90, then 270, and finally -90.
  float a = std::fmod(-rotationDegrees, 360.0f);
  if (a < 0) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  return std::clamp(a, -180.0f, 180.0f);
}

eng::Sequence EscalatorSwitchController::Swing(float targetAngle, float torque) {
  if (sfxManager) sfxManager->PlayMechSFX(elevatorSwitchHitSfxName, elevatorSwitchHitSfxVolume, elevatorSwitchHitSfxPitch);
  while (true) {
    if (rotationStopped) {
      rotationStopped = false;
      co_return;
    }
    if (!rb) co_return;
    const float current = AngleBackToZero(rb->rotation());
    const float difference = std::fabs(current - targetAngle);
    char line[160];
    std::snprintf(line, sizeof line, "Current angle: %g, Target angle: %g, Angle difference: %g", current, targetAngle,
                  difference);
    eng::log::Trace(line);
    if (difference > stopRotationTolerance) {
      // Torque is added anew on each step, so the lever gathers speed; a force of 10 with a step
      // of 0.02 seconds adds 0.2 each time.
      rb->AddTorque(torque * world().time.fixedDeltaTime);
    } else {
      // Without this the speed gathered from the torque would carry the lever on past the angle
      // set next.
      rb->SetAngularVelocity(0);
      rb->SetRotation(targetAngle);
      rotationStopped = true;
    }
    co_await eng::NextFixedStep();
  }
}

}  // namespace beehive
