/*
 * Turns trigger callbacks into showing and hiding one effect object and into one environment sound
 * per entry. Awake hides the effect and Start finds the sound manager; both references are
 * optional, so the callbacks test them.
 */
#include "game/audio/collider_vfx.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(ColliderVFX)

void ColliderVFX::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("vfx", &ColliderVFX::vfx);
  t.Add("isOnStay", &ColliderVFX::isOnStay);
  t.Add("gravity", &ColliderVFX::gravity);
  t.Add("sfxName", &ColliderVFX::sfxName);
  t.Add("volume", &ColliderVFX::volume);
  t.Add("pitch", &ColliderVFX::pitch);
}

void ColliderVFX::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void ColliderVFX::Awake() {
  if (vfx) vfx->SetActive(false);
}

void ColliderVFX::Start() {
  if (!sfxManager) sfxManager = services::Sfx();
}

void ColliderVFX::OnTriggerEnter2D(eng::Collider2D*) {
  if (vfx) vfx->SetActive(true);
  if (sfxManager) sfxManager->PlayEnvironmentSFX(sfxName, volume, pitch);
}

void ColliderVFX::OnTriggerStay2D(eng::Collider2D*) {
  if (!isOnStay || !vfx) return;
  // The exit of another body may have hidden the effect, so a body that stays shows it again.
  vfx->SetActive(true);
  ps = vfx->GetBehaviour<eng::ParticleSystem>();
  // An effect object without a particle system is just shown, with no looping or gravity.
  if (!ps) return;
  ps->loop = true;
  ps->gravityModifier = gravity;
}

void ColliderVFX::OnTriggerExit2D(eng::Collider2D*) {
  if (vfx) vfx->SetActive(false);
}

}  // namespace beehive
