#pragma once
// The fish by the brick wall: a tap wakes it (a light dynamic body for a while), a double tap makes it
// leap along its arc towards its target, onto the honey conveyor. Landing on the belt solves the fish
// puzzle; once solved, its later leaps use the exit arc.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Animator;
class Rigidbody2D;
}  // namespace eng

namespace beehive {

class SFXManager;

class FishController : public eng::Behaviour {
  ENG_BEHAVIOUR(FishController)
 public:
  float timeWhileActive = 3;
  float jumpForce = 5;
  eng::Ref<eng::Object> throwTarget;  // optional
  float throwArchHeightOnExit = 2;
  float throwDuration = 1;
  float setExitParametersAfter = 1;
  eng::Vec3 initialPosition;
  DeRuruzuSFX deRuruzuFlySfxName = DeRuruzuSFX::Fly;
  float deRuruzuFlySfxVolume = 1;
  float deRuruzuFlySfxPitch = 1;
  // Declared for the scenes; nothing plays it.
  DeRuruzuSFX deRuruzuInteractSfxName = DeRuruzuSFX::Interact;
  float deRuruzuInteractSfxVolume = 1;
  float deRuruzuInteractSfxPitch = 1;

  eng::Ref<SFXManager> sfxManager;
  eng::Ref<eng::Rigidbody2D> rb;
  eng::Ref<eng::Animator> fishAnimator;
  bool isFishActivated = false;
  bool fishJumpAllowed = false;
  float rbInitialMass = 1;
  static inline bool isFishPuzzleSolved = false;

  // The drag the woken fish eases into before it settles.
  static constexpr float kSettledDrag = 5;
  static constexpr float kSettleTweenTime = 0.5f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareStatics(eng::StaticTable& t) { t.Add("isFishPuzzleSolved", &isFishPuzzleSolved); }

  void Start() override;
  void FishActivated();
  void FishJumps();
  void FishPuzzleSolved(bool isPuzzleSolved);
  // A return to where it was woken that nothing starts (kept for the scenes that may want it).
  void ReturnToInitialPosition() { settle_.Start(this, ReturnAndSettle()); }
  bool IsSettling() const { return settle_.IsRunning(); }

 private:
  eng::Sequence Settle();
  eng::Sequence ReturnAndSettle();
  eng::Sequence ApplyExitParameters();
  void SetFadeIn(bool on);
  eng::SequenceHandle settle_;
  eng::SequenceHandle exit_;
};

}  // namespace beehive
