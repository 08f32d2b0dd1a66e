/*
 * Registers PillarController with the engine; the header declares its one field.
 */
#include "game/puzzles/pillar_controller.h"

namespace beehive {
ENG_REGISTER(PillarController)
}
