/*
 * Reacts to a body entering the trigger: it checks the layer, then optionally schedules the body's
 * disappearance and optionally plays a sound. The two options are independent, so a trigger can do
 * either, both or neither. No per-body state is kept in the behaviour; each delayed callback
 * carries its own handle to the body.
 */
#include "game/cutscenes/hero_move_intro_cutscene.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tweens.h"
#include "game/audio/sfx_manager.h"
#include "game/core/layer_test.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(HeroMoveIntroCutscene)

void HeroMoveIntroCutscene::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("exitingObjectLayer", &HeroMoveIntroCutscene::exitingObjectLayer);
  t.Add("doActionsWithExitingObject", &HeroMoveIntroCutscene::doActionsWithExitingObject);
  t.Add("moveExitingObjectTo", &HeroMoveIntroCutscene::moveExitingObjectTo);
  t.Add("deactivateCollidingObjectAfter", &HeroMoveIntroCutscene::deactivateCollidingObjectAfter);
  t.Add("playSfx", &HeroMoveIntroCutscene::playSfx);
  t.Add("sfxName", &HeroMoveIntroCutscene::sfxName);
  t.Add("volume", &HeroMoveIntroCutscene::volume);
  t.Add("pitch", &HeroMoveIntroCutscene::pitch);
}

void HeroMoveIntroCutscene::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other) return;
  // The collider may sit on a child, so the layer test, the move and the hiding all apply to the
  // rigidbody's object when there is one.
  eng::Object* body = other->attachedRigidbody() ? &other->attachedRigidbody()->object() : &other->object();
  // A mask of 256 gives log2 = 8 and accepts layer 8 only. The field's default of 0 accepts no
  // body.
  if (!PassesLayerTest(*body, exitingObjectLayer)) return;
  if (doActionsWithExitingObject) {
    // A handle and not a raw pointer, since the body may be destroyed before the delay or the move
    // ends.
    eng::Ref<eng::Object> o = body;
    // Each body that walks in gets its own finish.
    if (!moveExitingObjectTo) {
      eng::tween::DelayedCall(this, deactivateCollidingObjectAfter, [o] {
        if (o) o->SetActive(false);
      });
    } else {
      eng::Vec3 to = moveExitingObjectTo->position();
      // MoveLocal takes parent space. Under an unrotated, unscaled parent at (10, 0), a world
      // target of (13, 2) becomes (3, 2).
      if (body->parent()) to = body->parent()->InverseTransformPoint(to);
      eng::tween::MoveLocal(*body, to, deactivateCollidingObjectAfter).OnComplete([o] {
        if (o) o->SetActive(false);
      });
    }
  }
  if (playSfx)
    if (SFXManager* sfx = services::Sfx()) sfx->PlayPuzzleActionsSFX(sfxName, volume, pitch);
}

}  // namespace beehive
