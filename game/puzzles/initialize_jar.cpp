/*
 * Plays the jar's drop sound on request, using the declared sound name, volume and pitch.
 */
#include "game/puzzles/initialize_jar.h"

#include "game/audio/sfx_manager.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(InitializeJar)

void InitializeJar::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("honeyJarDropsSfxName", &InitializeJar::honeyJarDropsSfxName);
  t.Add("honeyJarDropsSfxVolume", &InitializeJar::honeyJarDropsSfxVolume);
  t.Add("honeyJarDropsSfxPitch", &InitializeJar::honeyJarDropsSfxPitch);
}

void InitializeJar::PlayJarDrops() {
  // Looked up on each call, so the manager need not exist before the first drop; without one the
  // jar is silent.
  sfxManager = services::Sfx();
  if (sfxManager)
    sfxManager->PlayBeehiveConveyorJarSFX(honeyJarDropsSfxName, honeyJarDropsSfxVolume, honeyJarDropsSfxPitch, 0, false);
}

}  // namespace beehive
