/*
 * Registers SwitchActivatorController, whose one field is declared in the header.
 */
#include "game/puzzles/switch_activator_controller.h"

namespace beehive {
ENG_REGISTER(SwitchActivatorController)
}
