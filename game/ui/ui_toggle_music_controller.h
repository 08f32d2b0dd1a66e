#pragma once
// The music and sound toggles of the settings menu: each shows the saved setting when it appears.
#include "engine/core/registry.h"

namespace beehive {

class UIToggleMusicController : public eng::Behaviour {
  ENG_BEHAVIOUR(UIToggleMusicController)
 public:
  void OnEnable() override;
};

class UIToggleSoundController : public eng::Behaviour {
  ENG_BEHAVIOUR(UIToggleSoundController)
 public:
  void OnEnable() override;
};

}  // namespace beehive
