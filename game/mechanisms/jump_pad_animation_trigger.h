#pragma once
// The pad creature's legs: it walks while the hero stands on it and moves, and idles otherwise, with
// its walking sound looping while the hero is on it.
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Animator;
class Rigidbody2D;
}  // namespace eng

namespace beehive {

class SFXManager;

class JumpPadAnimationTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(JumpPadAnimationTrigger)
 public:
  eng::Ref<eng::Animator> _animator;  // has the bools "isWalking" and "isIdle"
  eng::Ref<eng::Rigidbody2D> rb;      // authored, not read
  bool isHeroTouching = false;
  VezuvizaSFX vezuvizaWalkSfxName = VezuvizaSFX::Walk;
  float vezuvizaWalkSfxVolume = 1.0f;
  float vezuvizaWalkSfxPitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  void OnCollisionExit2D(const eng::Collision2D& collision) override;
};

}  // namespace beehive
