#pragma once
// The gate's rotator: held with a finger and turned around its centre it lowers the raised gate one
// step per turning physics step; held still it pauses the gate. Releasing it turns it back.
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Collider2D;
class SkeletonAnimation;
}  // namespace eng

namespace beehive {

class SFXManager;

enum class RotatorMovementStates { Static = 0, StaticOpen = 1, Activating = 2, Shaking = 3, Rotating = 4, Deactivating = 5 };

class RotatorController : public eng::Behaviour {
  ENG_BEHAVIOUR(RotatorController)
 public:
  int id = 0;  // the gate's rotator answers to 0
  RotatorMovementStates _currentState = RotatorMovementStates::Static;
  eng::Ref<eng::SkeletonAnimation> Instance;
  eng::Ref<eng::Object> rotatorHandleSlot;  // turned together with the rotator
  eng::Ref<eng::Collider2D> rotatorCollider;
  bool isTouchOverCollider = false;
  float initialRotationAngle = 0;  // degrees, 0..360
  float rotationAngle = 0;
  float startRotation = 0;  // degrees about z
  float newRotation = 0;
  float angleDelta = 0;
  MechSFX rotatorActivatingSfxName = MechSFX::RotatorActivates;
  float rotatorActivatingVolume = 1.0f;
  float rotatorActivatingPitch = 1.0f;
  float rotatorActivationDelay = 0.5f;
  MechSFX rotatorRotatingSfxName = MechSFX::RotatorActivates;
  float rotatorRotatingVolume = 1.0f;
  float rotatorRotatingPitch = 1.0f;
  MechSFX rotatorShakingSfxName = MechSFX::RotatorActivates;
  float rotatorShakingVolume = 1.0f;
  float rotatorShakingPitch = 1.0f;
  PuzzleActionsSFX puzzleSolvedSfxName = PuzzleActionsSFX::PuzzleItemPops;
  float puzzleSolvedVolume = 1.0f;
  float puzzleSolvedPitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;
  eng::Ref<eng::Object> gate;

  static inline bool movementStarted = false;  // the rotator is being turned
  static inline bool rotationActivated = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareStatics(eng::StaticTable& t);
  static void DeclareRequires(eng::RequireTable& t);  // touches find it by its collider
  std::string StateName() const override;

  void Start() override;
  void FixedUpdate() override;

  RotatorMovementStates CurrentState() const { return _currentState; }
  void SetCurrentState(RotatorMovementStates state);

  void RotatorEnabled(int rotatorId);
  void RotatorDisabled(int rotatorId);

 private:
  void Animate(const char* name) const;
};

}  // namespace beehive

ENG_ENUM_NAMES(beehive::RotatorMovementStates, "Static", "StaticOpen", "Activating", "Shaking", "Rotating",
               "Deactivating")
