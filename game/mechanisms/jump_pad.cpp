/*
 * Kicks a body of the chosen layer upward on contact and drives the squeeze animation from the
 * beginning and end of that contact. Start fetches the sound manager that the enter handler plays
 * through. Body, sound manager and animator are each checked on their own, so a missing one drops
 * only its own effect.
 */
#include "game/mechanisms/jump_pad.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/audio/sfx_manager.h"
#include "game/core/layer_test.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(JumpPad)

void JumpPad::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("affectedObjLayer", &JumpPad::affectedObjLayer);
  t.Add("jumpForce", &JumpPad::jumpForce);
  t.Add("jumpPadAnimator", &JumpPad::jumpPadAnimator);
  t.Add("vezuvizaBeeBallHitSfxName", &JumpPad::vezuvizaBeeBallHitSfxName);
  t.Add("vezuvizaBeeBallHitSfxVolume", &JumpPad::vezuvizaBeeBallHitSfxVolume);
  t.Add("vezuvizaBeeBallHitSfxPitch", &JumpPad::vezuvizaBeeBallHitSfxPitch);
}

void JumpPad::DeclareRequires(eng::RequireTable& t) {
  t.Add<eng::Collider2D>("Collider2D");
}

void JumpPad::Start() { sfxManager = services::Sfx(); }

void JumpPad::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (!collision.other || !PassesLayerTest(*collision.other, affectedObjLayer)) return;
  // The impulse adds to the velocity the body already has, so a faster fall leaves a lower bounce
  // from the same jumpForce.
  if (collision.otherRigidbody) collision.otherRigidbody->AddImpulse({0, jumpForce});
  if (sfxManager)
    sfxManager->PlayVezuvizaSFX(vezuvizaBeeBallHitSfxName, vezuvizaBeeBallHitSfxVolume, vezuvizaBeeBallHitSfxPitch);
  if (jumpPadAnimator) jumpPadAnimator->SetBool("isSqueezing", true);
}

void JumpPad::OnCollisionExit2D(const eng::Collision2D& collision) {
  // The same layer test as on entry, so an unrelated object leaving the pad does not end the
  // squeeze.
  if (!collision.other || !PassesLayerTest(*collision.other, affectedObjLayer)) return;
  if (jumpPadAnimator) jumpPadAnimator->SetBool("isSqueezing", false);
}

}  // namespace beehive
