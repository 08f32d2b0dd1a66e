/*
 * Registers the marker with the engine; it has no behaviour of its own.
 */
#include "game/core/flow/initialize_systems_in_this_scene.h"

namespace beehive {
ENG_REGISTER(InitializeSystemsInThisScene)
}  // namespace beehive
