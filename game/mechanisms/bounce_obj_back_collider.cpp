/*
 * Reacts to a collision with an object of one layer by throwing it at the target, then playing the
 * sound, squeezing the pad, bursting if told to and showing the effect. Each reaction depends on
 * its own field or reference, so a bumper with only some of them set does just those. The end of
 * the contact releases the squeeze and, for the hero, also resets its movement state.
 */
#include "game/mechanisms/bounce_obj_back_collider.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/audio/sfx_manager.h"
#include "game/core/layer_test.h"
#include "game/core/services.h"
#include "game/mechanisms/mechanism_hero.h"
#include "game/mechanisms/object_explode.h"
#include "game/puzzles/throw.h"

namespace beehive {

ENG_REGISTER(BounceObjBackCollider)

void BounceObjBackCollider::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("bouncedObjectLayer", &BounceObjBackCollider::bouncedObjectLayer);
  t.Add("jumpPadAnimator", &BounceObjBackCollider::jumpPadAnimator);
  t.Add("bouncedObjectThrowTarget", &BounceObjBackCollider::bouncedObjectThrowTarget);
  t.Add("shouldDestroyAfterBouncing", &BounceObjBackCollider::shouldDestroyAfterBouncing);
  t.Add("bounceVFX", &BounceObjBackCollider::bounceVFX);
  t.Add("shouldPlaySFX", &BounceObjBackCollider::shouldPlaySFX);
  t.Add("vezuvizaHeroHitSfxName", &BounceObjBackCollider::vezuvizaHeroHitSfxName);
  t.Add("vezuvizaHeroHitSfxVolume", &BounceObjBackCollider::vezuvizaHeroHitSfxVolume);
  t.Add("vezuvizaHeroHitSfxPitch", &BounceObjBackCollider::vezuvizaHeroHitSfxPitch);
}

void BounceObjBackCollider::DeclareRequires(eng::RequireTable& t) {
  t.Add<eng::Collider2D>("Collider2D");
}

void BounceObjBackCollider::Start() { sfxManager = services::Sfx(); }

void BounceObjBackCollider::OnCollisionEnter2D(const eng::Collision2D& collision) {
  eng::Object* other = collision.other;
  if (!other || !PassesLayerTest(*other, bouncedObjectLayer)) return;
  if (bouncedObjectThrowTarget) {
    Throw* thrown = other->GetBehaviour<Throw>();
    // A collider may sit on a child of the thrown object, so the object that holds the rigidbody
    // is tried when the collider's own has no Throw.
    if (!thrown && collision.otherRigidbody) thrown = collision.otherRigidbody->object().GetBehaviour<Throw>();
    if (thrown) thrown->ThrowTo(bouncedObjectThrowTarget.get());
  }
  if (shouldPlaySFX && sfxManager)
    sfxManager->PlayVezuvizaSFX(vezuvizaHeroHitSfxName, vezuvizaHeroHitSfxVolume, vezuvizaHeroHitSfxPitch);
  if (jumpPadAnimator) jumpPadAnimator->SetBool("isSqueezing", true);
  // The flag alone does nothing: the burst also needs an ObjectExplode on this same object.
  if (shouldDestroyAfterBouncing)
    if (ObjectExplode* explode = object().GetBehaviour<ObjectExplode>()) explode->ExplodeObject();
  if (bounceVFX) vfxSequence_.Start(this, ShowBounceVFX());
}

void BounceObjBackCollider::OnCollisionExit2D(const eng::Collision2D& collision) {
  eng::Object* other = collision.other;
  if (!other || !PassesLayerTest(*other, bouncedObjectLayer)) return;
  if (jumpPadAnimator) jumpPadAnimator->SetBool("isSqueezing", false);
  // Anything else that passed the layer test only releases the squeeze; a hero on another layer
  // has already been turned away above.
  if (!other->CompareTag("Hero")) return;
  if (HeroStateManager* hero = mech::LevelHeroState(world())) {
    hero->SwitchState(hero->IdleState);
    hero->isMoving = false;
  }
}

// Runs as a sequence: the effect is switched on, stays for kBounceVFXSeconds (1.5 s) and is
// switched off. The caller has checked bounceVFX before starting it.
eng::Sequence BounceObjBackCollider::ShowBounceVFX() {
  bounceVFX->SetActive(true);
  co_await eng::WaitSeconds(kBounceVFXSeconds);
  // Tested again because the effect may have been destroyed during the wait.
  if (bounceVFX) bounceVFX->SetActive(false);
}

}  // namespace beehive
