#pragma once
// A bumper: objects of its one layer that run into it are thrown back to a target along an arc, with a
// squeeze, a sound and a flash; a bumper may burst after a bounce. The hero that leaves it stands idle.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Animator;
}

namespace beehive {

class SFXManager;

class BounceObjBackCollider : public eng::Behaviour {
  ENG_BEHAVIOUR(BounceObjBackCollider)
 public:
  int bouncedObjectLayer = 0;                          // one layer
  eng::Ref<eng::Animator> jumpPadAnimator;             // optional; "isSqueezing" while touched
  eng::Ref<eng::Object> bouncedObjectThrowTarget;      // optional
  bool shouldDestroyAfterBouncing = false;
  eng::Ref<eng::Object> bounceVFX;                     // optional; shown for a moment per bounce
  bool shouldPlaySFX = true;
  VezuvizaSFX vezuvizaHeroHitSfxName = VezuvizaSFX{};
  float vezuvizaHeroHitSfxVolume = 1.0f;
  float vezuvizaHeroHitSfxPitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;

  static constexpr float kBounceVFXSeconds = 1.5f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  void OnCollisionExit2D(const eng::Collision2D& collision) override;

 private:
  eng::Sequence ShowBounceVFX();
  eng::SequenceHandle vfxSequence_;
};

}  // namespace beehive
