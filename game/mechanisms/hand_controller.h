/*
 * Declares a hand with two states and an object it carries. Change the state through
 * SetCurrentState: writing _currentState alone starts neither animation nor sound.
 */
#pragma once
// The blue hand: it grabs the rotator handle and holds what it grabbed at its middle.
#include <string>

#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class SkeletonAnimation;
}

namespace beehive {

class SFXManager;

enum class HandMovementStates { Static = 0, Grab = 1 };

class HandController : public eng::Behaviour {
  ENG_BEHAVIOUR(HandController)
 public:
  HandMovementStates _currentState = HandMovementStates::Static;
  // Optional: without it the state still changes and the grab sound still plays.
  eng::Ref<eng::SkeletonAnimation> Instance;
  eng::Ref<eng::Object> handMiddle;
  // While set, it is held at handMiddle and parented to the hand; null leaves Update with nothing
  // to do.
  eng::Ref<eng::Object> grabbedObject;
  BlueHandSFX appearSfxName = BlueHandSFX::Appear;
  float appearSfxVolume = 1.0f;
  float appearSfxPitch = 1.0f;
  BlueHandSFX grabSfxName = BlueHandSFX::Appear;
  float grabSfxVolume = 1.0f;
  float grabSfxPitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  std::string StateName() const override;
  void Start() override;
  void Update() override;

  HandMovementStates CurrentState() const { return _currentState; }
  void SetCurrentState(HandMovementStates state);
};

}  // namespace beehive

// A new state needs a name here and a case in StateName, which reports everything but Grab as
// Static.
ENG_ENUM_NAMES(beehive::HandMovementStates, "Static", "Grab")
