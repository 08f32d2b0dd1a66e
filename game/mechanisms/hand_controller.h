#pragma once
// The blue hand: its trigger area pulls the rotator handle to a stopper and plays the hand's cutscene;
// the hand grabs the handle and holds what it grabbed at its middle.
#include <string>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
class SkeletonAnimation;
class TimelineDirector;
}  // namespace eng

namespace beehive {

class SFXManager;
class HeroStateManager;

class GateOpeningHandTriggerController : public eng::Behaviour {
  ENG_BEHAVIOUR(GateOpeningHandTriggerController)
 public:
  eng::Ref<eng::TimelineDirector> blueHandTimeline;
  eng::Ref<eng::Object> rotatorHandleStopper;
  eng::Ref<eng::Object> rotatorHandle;  // the beehive scene manager's when unset
  eng::Ref<eng::Rigidbody2D> handleRb;
  eng::Vec3 handlePosition;
  float stoppingDistance = 0.25f;
  float distance = 0;
  eng::Ref<HeroStateManager> heroStateManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);
  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

 private:
  eng::Sequence PullHandle();
  eng::SequenceHandle pulling_;
};

enum class HandMovementStates { Static = 0, Grab = 1 };

class HandController : public eng::Behaviour {
  ENG_BEHAVIOUR(HandController)
 public:
  HandMovementStates _currentState = HandMovementStates::Static;
  eng::Ref<eng::SkeletonAnimation> Instance;
  eng::Ref<eng::Object> handMiddle;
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

// A trigger area at the hand's middle: reports every body entering it.
class HandMiddleTriggerController : public eng::Behaviour {
  ENG_BEHAVIOUR(HandMiddleTriggerController)
 public:
  static void DeclareRequires(eng::RequireTable& t);
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive

ENG_ENUM_NAMES(beehive::HandMovementStates, "Static", "Grab")
