#pragma once
// The gate rotator's handle: loose (popped out of the mini hives, carried by the blue hand), its slot
// (dropping the handle in activates the rotator) and the handle drawn resting in the slot.
#include "engine/animation/animation_event_receiver.h"
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Animator;
class Collider2D;
}  // namespace eng

namespace beehive {

class SFXManager;

class RotatorHandle : public eng::Behaviour, public eng::AnimationEventReceiver {
  ENG_BEHAVIOUR(RotatorHandle)
 public:
  PuzzleActionsSFX puzzlePopsSfxName = PuzzleActionsSFX::PuzzleItemPops;
  float puzzlePopsSfxVolume = 1.0f;
  float puzzlePopsSfxPitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Awake() override;
  void Start() override;

  void PlayRotatorHandlePopSFX();
};

class RotatorHandleSlotController : public eng::Behaviour {
  ENG_BEHAVIOUR(RotatorHandleSlotController)
 public:
  eng::Ref<eng::Object> handleSprite;  // the handle drawn in the slot ("isDrop")
  eng::Ref<eng::Animator> handleAnimator;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  // The blue hand's cutscene ends with this.
  void RotatorHandleSlotActivator();
};

class RotatorHandleInSlot : public eng::Behaviour, public eng::AnimationEventReceiver {
  ENG_BEHAVIOUR(RotatorHandleInSlot)
 public:
  PuzzleActionsSFX sfxName = PuzzleActionsSFX::PuzzleItemPops;
  float volume = 1.0f;
  float pitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;
  bool isDroppedIdle = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Awake() override;
  void Start() override;

  void GatePuzzleSolved(bool isSolved);
  // Called by the authored animation.
  void HandleInSlot();
};

}  // namespace beehive
