#pragma once
// The music toggle of the settings menu: shows the saved setting when it appears.
#include "engine/core/registry.h"

namespace beehive {

class UIToggleMusicController : public eng::Behaviour {
  ENG_BEHAVIOUR(UIToggleMusicController)
 public:
  void OnEnable() override;
};

}  // namespace beehive
