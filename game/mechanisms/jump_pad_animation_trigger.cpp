/*
 * Switches a creature between walking and idling according to whether the hero touches it and is
 * moving. The collision handlers keep isHeroTouching and start and stop the walk sound. Update
 * reads that flag every frame and combines it with the hero's own movement state to set the two
 * animator bools.
 */
#include "game/mechanisms/jump_pad_animation_trigger.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"
#include "game/mechanisms/mechanism_hero.h"

namespace beehive {

ENG_REGISTER(JumpPadAnimationTrigger)

void JumpPadAnimationTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("_animator", &JumpPadAnimationTrigger::_animator);
  t.Add("rb", &JumpPadAnimationTrigger::rb);
  t.Add("isHeroTouching", &JumpPadAnimationTrigger::isHeroTouching);
  t.Add("vezuvizaWalkSfxName", &JumpPadAnimationTrigger::vezuvizaWalkSfxName);
  t.Add("vezuvizaWalkSfxVolume", &JumpPadAnimationTrigger::vezuvizaWalkSfxVolume);
  t.Add("vezuvizaWalkSfxPitch", &JumpPadAnimationTrigger::vezuvizaWalkSfxPitch);
}

void JumpPadAnimationTrigger::DeclareRequires(eng::RequireTable& t) {
  t.Add<eng::Collider2D>("Collider2D");
}

void JumpPadAnimationTrigger::Start() { sfxManager = services::Sfx(); }

void JumpPadAnimationTrigger::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (!collision.other || !collision.other->CompareTag("Hero")) return;
  // The sound follows the contact, not the walking: it starts here even if the hero stands still,
  // and the exit handler stops it by the same name.
  if (sfxManager) sfxManager->PlayVezuvizaSFX(vezuvizaWalkSfxName, vezuvizaWalkSfxVolume, vezuvizaWalkSfxPitch, 0, true);
  isHeroTouching = true;
}

void JumpPadAnimationTrigger::OnCollisionExit2D(const eng::Collision2D& collision) {
  if (!collision.other || !collision.other->CompareTag("Hero")) return;
  isHeroTouching = false;
  if (_animator) {
    _animator->SetBool("isWalking", false);
    _animator->SetBool("isIdle", true);
  }
  if (sfxManager) sfxManager->StopVezuvizaSFX(vezuvizaWalkSfxName);
}

void JumpPadAnimationTrigger::Update() {
  if (!_animator) return;
  // The hero is looked up only while touching, which spares the search on other frames. If none is
  // found, the creature idles.
  const HeroStateManager* hero = isHeroTouching ? mech::LevelHeroState(world()) : nullptr;
  const bool walking = hero && hero->isMoving;
  // Both bools are written from one value, so they stay opposite and the animator is never told to
  // walk and idle at once.
  _animator->SetBool("isWalking", walking);
  _animator->SetBool("isIdle", !walking);
}

}  // namespace beehive
