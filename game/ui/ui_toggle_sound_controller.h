#pragma once
// The sound toggle of the settings menu: shows the saved setting when it appears.
#include "engine/core/registry.h"

namespace beehive {

class UIToggleSoundController : public eng::Behaviour {
  ENG_BEHAVIOUR(UIToggleSoundController)
 public:
  void OnEnable() override;
};

}  // namespace beehive
