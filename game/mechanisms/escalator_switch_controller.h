#pragma once
// A lever with a body: an object of a "down" layer striking it swings it to its target angle, one of an
// "up" layer swings it back; each strike sends a switch to its escalator.
#include "engine/core/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;

class EscalatorSwitchController : public eng::Behaviour {
  ENG_BEHAVIOUR(EscalatorSwitchController)
 public:
  int id = 0;
  int activatingColliderLayerDown = 0;
  int activatingColliderLayerUp = 0;
  MechSFX elevatorSwitchHitSfxName = MechSFX{};
  float elevatorSwitchHitSfxVolume = 1.0f;
  float elevatorSwitchHitSfxPitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;
  eng::Ref<eng::Rigidbody2D> rb;
  float targetRotationAngle = 90;
  float torqueForce = 10;
  float stopRotationTolerance = 0.5f;
  bool isSwitchTriggered = false;
  bool rotationStopped = false;
  float initialRotation = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  // The signed angle that turns a rotation back to 0, in -180..180 degrees.
  static float AngleBackToZero(float rotationDegrees);
  bool IsSwinging() const { return swing_.IsRunning(); }

 private:
  eng::Sequence Swing(float targetAngle, float torque);
  eng::SequenceHandle swing_;
};

}  // namespace beehive
