/*
 * Plays a hit sound when an object of the chosen layer collides with this one. Start fetches the
 * sound manager, and the collision handler passes it the configured name, volume and pitch.
 */
#include "game/mechanisms/object_hit.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game/audio/sfx_manager.h"
#include "game/core/layer_test.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(ObjectHit)

void ObjectHit::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("hitLayerMask", &ObjectHit::hitLayerMask);
  t.Add("beeBallHitsActivatorSfxName", &ObjectHit::beeBallHitsActivatorSfxName);
  t.Add("beeBallHitsActivatorSfxVolume", &ObjectHit::beeBallHitsActivatorSfxVolume);
  t.Add("beeBallHitsActivatorSfxPitch", &ObjectHit::beeBallHitsActivatorSfxPitch);
}

void ObjectHit::DeclareRequires(eng::RequireTable& t) {
  // Collision callbacks need a collider, so the behaviour declares one as required.
  t.Add<eng::Collider2D>("Collider2D");
}

void ObjectHit::Start() { sfxManager = services::Sfx(); }

void ObjectHit::OnCollisionEnter2D(const eng::Collision2D& collision) {
  // Objects of other layers strike silently; each new contact that passes plays the sound again.
  if (!collision.other || !PassesLayerTest(*collision.other, hitLayerMask)) return;
  if (sfxManager)
    sfxManager->PlayMiscBeesSFX(beeBallHitsActivatorSfxName, beeBallHitsActivatorSfxVolume, beeBallHitsActivatorSfxPitch);
}

}  // namespace beehive
