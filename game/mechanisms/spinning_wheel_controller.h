#pragma once
// A spinning wheel: the wheel's controller owns its id, frees its body while a finger holds it and
// turns it back to its start on request; the rotator follows the finger's angle around the wheel's
// centre and clicks a ratchet every few tens of degrees.
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Camera;
class Rigidbody2D;
}  // namespace eng

namespace beehive {

class SFXManager;

class Rotator : public eng::Behaviour {
  ENG_BEHAVIOUR(Rotator)
 public:
  float rotationSpeed = 5;
  MechSFX rotatorSfxName = MechSFX::RotatorActivates;
  float sfxVolume = 1.0f;
  float sfxPitch = 1.0f;
  float sfxTriggerAngle = 40;  // degrees between two ratchet sounds
  float startRotation = 0;     // local degrees when the touch began
  float lastTouchAngle = 0;
  float cumulativeAngle = 0;
  float lastSfxAngle = 0;
  bool isRotating = false;
  bool initialTouch = true;
  eng::Ref<SFXManager> sfxManager;
  eng::Camera* mainCamera = nullptr;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Start() override;
  void FixedUpdate() override;

  void StartRotating();
  void StopRotating();
};

enum class TapState { Idle = 0, Started = 1, Cancelled = 2 };

class SpinningWheelController : public eng::Behaviour {
  ENG_BEHAVIOUR(SpinningWheelController)
 public:
  int id = 0;
  eng::Ref<Rotator> rotator;
  float rotationRestoreTime = 2.0f;
  eng::Ref<eng::Rigidbody2D> rb;
  eng::Vec3 initialRotation;  // Euler degrees on the first frame
  bool hasTapCancelled = false;
  bool movementStarted = false;
  bool isTouchOverCollider = false;
  TapState tapState = TapState::Idle;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Start() override;

  void RotatorEnabled(int wheelId);
  void RotatorDisabled(int wheelId);
  void RestoreWheel(int wheelId);
  eng::Sequence RotateWheelToInitialPosition();

 private:
  void FreezeRotation(bool freeze) const;
  eng::SequenceHandle restore_;
};

// Angle b - a wrapped into -180..180 degrees.
float SignedAngleDelta(float a, float b);

}  // namespace beehive

ENG_ENUM_NAMES(beehive::TapState, "Idle", "Started", "Cancelled")
