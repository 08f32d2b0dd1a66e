#pragma once
// In a honey jar: the thud it makes when it drops onto the belt.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;

class InitializeJar : public eng::Behaviour {
  ENG_BEHAVIOUR(InitializeJar)
 public:
  BeehiveConveyorJarSFX honeyJarDropsSfxName = BeehiveConveyorJarSFX::HoneyJarDrops;
  float honeyJarDropsSfxVolume = 1;
  float honeyJarDropsSfxPitch = 1;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void PlayJarDrops();
};

}  // namespace beehive
