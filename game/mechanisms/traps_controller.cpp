/*
 * Registers the trap marker and exposes its trick reference as a field.
 */
#include "game/mechanisms/traps_controller.h"

namespace beehive {

ENG_REGISTER(TrapsController)

void TrapsController::Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("trick", &TrapsController::trick); }

}  // namespace beehive
