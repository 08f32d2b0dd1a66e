#pragma once
// Makes a water body's entry splash follow the sound setting.
#include "engine/core/registry.h"

namespace beehive {

class WaterSFXOverride : public eng::Behaviour {
  ENG_BEHAVIOUR(WaterSFXOverride)
 public:
  void OnEnable() override;

  // Switches the entry splash of the water body on this object, if there is one.
  void UpdateSoundData(bool isAllowed);
};

}  // namespace beehive
