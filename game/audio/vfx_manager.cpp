/*
 * Keeps one current manager in a static reference, so effects can be played and stopped by kind
 * through static calls. Awake sets that reference and OnDestroy clears it; outside that span a
 * play returns false and a stop does nothing.
 */
#include "game/audio/vfx_manager.h"

#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace beehive {

ENG_REGISTER(VFXManager)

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
  // Clears the reference only if it still points here, so destroying an older manager does not
  // drop a newer one that has since taken its place.
  if (instance.get() == this) instance.Reset();
}

const EffectsList* VFXManager::ListOf(EnvironmentVFX kind) const {
  // A negative value becomes a huge unsigned number, so the single size check rejects it too. With
  // one list, Pebbles (1) fails 1 < 1 and gives nullptr.
  auto i = static_cast<std::size_t>(kind);
  return i < environmentVFXeffectsList.size() ? &environmentVFXeffectsList[i] : nullptr;
}

bool VFXManager::PlayEnvironmentVFX(EnvironmentVFX kind, eng::Vec3 position, bool loop, float gravity) {
  VFXManager* m = instance.get();
  const EffectsList* list = m ? m->ListOf(kind) : nullptr;
  if (!list) return false;
  for (const auto& effect : list->VFX()) {
    eng::ParticleSystem* p = effect.get();
    if (!p) continue;
    p->object().SetPosition(position);
    if (!p->object().activeSelf()) p->object().SetActive(true);
    p->loop = loop;
    p->gravityModifier = gravity;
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

}  // namespace beehive
