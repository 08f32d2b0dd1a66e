#pragma once
// The rotator handle drawn resting in its slot.
#include "engine/animation/animation_event_receiver.h"
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;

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
