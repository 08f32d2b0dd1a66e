#pragma once
// A spinning wheel's rotator: it follows the finger's angle around the wheel's centre and clicks a
// ratchet every few tens of degrees.
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Camera;
}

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

// Angle b - a wrapped into -180..180 degrees.
float SignedAngleDelta(float a, float b);

}  // namespace beehive
