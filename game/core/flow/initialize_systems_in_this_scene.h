#pragma once
// Marker: a scene holding an active object with this behaviour asks for the Systems bundle.
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"

namespace beehive {

class InitializeSystemsInThisScene : public eng::Behaviour {
  ENG_BEHAVIOUR(InitializeSystemsInThisScene)
};

}  // namespace beehive
