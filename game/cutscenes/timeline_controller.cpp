/*
 * Registers the behaviour; its single field is declared in the header.
 */
#include "game/cutscenes/timeline_controller.h"

namespace beehive {
ENG_REGISTER(TimelineController)
}
