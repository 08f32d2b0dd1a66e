#include "game/puzzles/pillar.h"

#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace beehive {

ENG_REGISTER(Pillar)

namespace {
eng::ParticleSystem* Ripples(const eng::Ref<eng::Object>& vfx) {
  return vfx ? vfx->GetBehaviourInChildren<eng::ParticleSystem>(true) : nullptr;
}
}  // namespace

void Pillar::Awake() {
  if (pillarTop) pillarTopTransform = pillarTop->position();
  StopRipples();
}

// The ripple effect may start itself when it wakes after this behaviour; it stays off until stood on.
void Pillar::Start() { StopRipples(); }

void Pillar::FixedUpdate() {
  if (!pillarTop || !pillarAncor) return;
  pillarTop->SetPosition({pillarTopTransform.x, pillarAncor->position().y, pillarTopTransform.z});
}

void Pillar::PlayRipples() {
  if (auto* ripples = Ripples(waterCircleVfx)) ripples->Play();
}

void Pillar::StopRipples() {
  if (auto* ripples = Ripples(waterCircleVfx)) ripples->Stop();
}

}  // namespace beehive
