#pragma once
// Marker on the full-screen fade panel's object.
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"

namespace beehive {

class ScreenOverlay : public eng::Behaviour {
  ENG_BEHAVIOUR(ScreenOverlay)
};

}  // namespace beehive
