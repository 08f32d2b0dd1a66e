#pragma once
// A bouncy pad: whatever lands on it from its one layer (the bee balls) is kicked straight up, and the
// pad squeezes while it is touched.
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Animator;
}

namespace beehive {

class SFXManager;

class JumpPad : public eng::Behaviour {
  ENG_BEHAVIOUR(JumpPad)
 public:
  int affectedObjLayer = 0;  // one layer
  float jumpForce = 10;
  eng::Ref<eng::Animator> jumpPadAnimator;  // has the bool "isSqueezing"
  VezuvizaSFX vezuvizaBeeBallHitSfxName = VezuvizaSFX::BeeBallHit;
  float vezuvizaBeeBallHitSfxVolume = 1.0f;
  float vezuvizaBeeBallHitSfxPitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  void OnCollisionExit2D(const eng::Collision2D& collision) override;
};

}  // namespace beehive
