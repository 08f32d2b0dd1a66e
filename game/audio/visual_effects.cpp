/*
 * Handles environment effects in two ways. VFXManager plays them on request, looked up by kind
 * through a static reference to the current manager. ColliderVFX reacts to its own trigger:
 * entering shows the effect object and plays a sound, staying can adjust its particles, and
 * leaving hides it. The two do not call each other.
 */
#include "game/audio/visual_effects.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "game/audio/sfx_manager.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(VFXManager)
ENG_REGISTER(ColliderVFX)

void EffectsList::Declare(eng::FieldTable<EffectsList>& t) {
  t.Add("name", &EffectsList::name);
  t.Add("vfx", &EffectsList::vfx);
}

void VFXManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("environmentVFXeffectsList", &VFXManager::environmentVFXeffectsList);
}

void VFXManager::Awake() { instance = this; }

void VFXManager::Start() { particleSystem = object().GetBehaviour<eng::ParticleSystem>(); }

void VFXManager::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

const EffectsList* VFXManager::ListOf(EnvironmentVFX kind) const {
  auto i = static_cast<std::size_t>(kind);
  return i < environmentVFXeffectsList.size() ? &environmentVFXeffectsList[i] : nullptr;
}

bool VFXManager::PlayEnvironmentVFX(EnvironmentVFX kind, eng::Vec3 position, bool loop, float gravity) {
  VFXManager* m = instance.get();
  const EffectsList* list = m ? m->ListOf(kind) : nullptr;
  if (!list) return false;
  for (const auto& effect : list->VFX()) {
    eng::ParticleSystem* p = effect.get();
    // Empty references are skipped, so the effect played is the first one that still exists, and
    // the return below leaves the rest untouched.
    if (!p) continue;
    p->object().SetPosition(position);
    if (!p->object().activeSelf()) p->object().SetActive(true);
    p->loop = loop;
    p->gravityModifier = gravity;
    // Stopping first makes a call during playback start the effect anew with the loop and gravity
    // just set.
    p->Stop();
    p->Play();
    return true;
  }
  return false;
}

void VFXManager::StopEnvironmentVFX(EnvironmentVFX kind) {
  VFXManager* m = instance.get();
  const EffectsList* list = m ? m->ListOf(kind) : nullptr;
  if (!list) return;
  for (const auto& effect : list->VFX())
    if (effect) effect->Stop();
}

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
  // A manager that is already set is kept; services is asked only when there is none.
  if (!sfxManager) sfxManager = services::Sfx();
}

void ColliderVFX::OnTriggerEnter2D(eng::Collider2D*) {
  if (vfx) vfx->SetActive(true);
  // Delay and loop keep their defaults of 0 and false, so each entry asks for one sound that does
  // not repeat.
  if (sfxManager) sfxManager->PlayEnvironmentSFX(sfxName, volume, pitch);
}

void ColliderVFX::OnTriggerStay2D(eng::Collider2D*) {
  // With isOnStay off, the effect runs with the loop and gravity settings its particle system
  // already has.
  if (!isOnStay || !vfx) return;
  vfx->SetActive(true);
  // Looked up again on each stay call, so ps follows a change of vfx. The loop and gravity values
  // written below are not restored on exit.
  ps = vfx->GetBehaviour<eng::ParticleSystem>();
  if (!ps) return;
  ps->loop = true;
  ps->gravityModifier = gravity;
}

void ColliderVFX::OnTriggerExit2D(eng::Collider2D*) {
  if (vfx) vfx->SetActive(false);
}

}  // namespace beehive
