#pragma once
// The identity card of a tappable button in the world or the interface: its id travels with the hub's
// button events, and it can play its click sound.
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;

class InGameBtn : public eng::Behaviour {
  ENG_BEHAVIOUR(InGameBtn)
 public:
  int id = 0;
  MechSFX toggleSwitchClickSfxName = static_cast<MechSFX>(0);
  float toggleSwitchClickSfxVolume = 1;
  float toggleSwitchClickSfxPitch = 1;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Start() override;
  void PlaytoggleSwitchClickSFX();
};

}  // namespace beehive
