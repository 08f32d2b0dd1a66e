/*
 * Registers the component that holds the ray and ball animators.
 */
#include "game/puzzles/hive_mini_top_effects_controller.h"

namespace beehive {

ENG_REGISTER(HiveMiniTopEffectsController)

}  // namespace beehive
