#pragma once
// The hive's top opening: when the companion's layer reaches it (the bee riding with the hero), the
// opening shows and the bee, curled into a ball, is flown along a short arc into it and put away;
// it happens once.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;
class CompanionManager;

class BeehiveTopOpeningTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(BeehiveTopOpeningTrigger)
 public:
  eng::Ref<eng::Object> openingMask;  // shown when the top opens; the flight ends just above it
  int triggerActivatorLayerMask = 0;  // one layer
  eng::Ref<eng::Object> clickBlocker;  // optional
  PuzzleActionsSFX sfxName = PuzzleActionsSFX::PuzzleSolved;
  float volume = 1.0f;
  float pitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;
  eng::Ref<CompanionManager> companion;
  bool isBeehiveOpen = false;

  static constexpr float kFlightSeconds = 1.0f;
  static constexpr float kAboveOpening = 0.3f;
  static constexpr float kArcHeight = 1.0f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  bool IsFlying() const { return flight_.IsActive(); }

 private:
  CompanionManager* Companion();
  void StartFlight(CompanionManager& manager);
  eng::Tween flight_;
};

}  // namespace beehive
