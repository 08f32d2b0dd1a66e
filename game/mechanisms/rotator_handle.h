#pragma once
// The gate rotator's handle, loose: popped out of the mini hives, carried by the blue hand.
#include "engine/animation/animation_event_receiver.h"
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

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

}  // namespace beehive
