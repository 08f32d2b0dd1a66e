#pragma once
// The gate of the beehive level: it lies sunk below the ground, rises while its trigger area is
// occupied and sinks back by itself when the area is left. Turning the gate's rotator sinks it step
// by step; the gate down again after a turn solves the puzzle, and a solved gate no longer moves.
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;

class GateController : public eng::Behaviour {
  ENG_BEHAVIOUR(GateController)
 public:
  int id = 0;
  eng::Ref<eng::Object> clickBarrier;
  float offset = 0.2f;  // rising speed in units per second; sinking runs at twice this
  float gateMovingSpeed = 1.0f;
  eng::Vec3 gateInitialPosition;
  eng::Vec3 gatePosition;
  eng::Vec3 gateNewPosition;
  float gateHeight = 0;
  bool pauseGateMoving = false;
  float t = 0;
  float startTime = 0;
  MechSFX gateGoesUpSFX = MechSFX::RotatorActivates;
  float volumeGateUp = 1.0f;
  float pitchGateUp = 1.0f;
  MechSFX gateGoesDownSFX = MechSFX::RotatorActivates;
  float volumeGateDown = 1.0f;
  float pitchGateDown = 1.0f;
  eng::Ref<SFXManager> sfxManager;

  // Shared by all gates; cleared whenever a gate is created.
  static inline bool isGateOpening = false;   // the gate sinks by itself every physics step
  static inline bool isGateClosing = false;   // the gate rises every physics step
  static inline bool isGateTriggered = false;  // the trigger area is occupied
  static inline bool isRotationAllowed = false;  // fully raised: the rotator may act on it

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareStatics(eng::StaticTable& t);
  static void DeclareRequires(eng::RequireTable& t);  // its sprite gives its height

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // One rising step; one sinking step (also taken by the rotator while it is turned).
  void GateClosing();
  void GateOpening();

  void OnGateClosing(int triggerId);
  void OnGateStay(int triggerId);
  void OnGateOpening(int triggerId);
  void RotationPause(int rotatorId, bool pause);
  void GatePuzzleSolved(bool solved);  // onGatePuzzleSolved

 private:
  void SetSlotFadeIn(bool fadeIn) const;
  void Solved();
};

}  // namespace beehive
