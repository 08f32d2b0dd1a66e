#include "engine/render/destroy_when_particles_done.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace eng {

ENG_REGISTER(DestroyWhenParticlesDone)

bool DestroyWhenParticlesDone::Done() const {
  for (const ParticleSystem* ps : object().GetBehavioursInChildren<ParticleSystem>())
    if (ps->isPlaying() || ps->particleCount() > 0) return false;
  return true;
}

void DestroyWhenParticlesDone::LateUpdate() {
  // Particle systems advance in Update, so by now this frame's emission and deaths have happened.
  if (destroying_ || !Done()) return;
  destroying_ = true;
  world().Destroy(&object());
}

}  // namespace eng
