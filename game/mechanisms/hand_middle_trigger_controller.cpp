/*
 * Passes each body entering the area on to the event hub, without an id or the body itself; with
 * no current hub nothing happens.
 */
#include "game/mechanisms/hand_middle_trigger_controller.h"

#include "engine/physics/collider2d.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(HandMiddleTriggerController)

void HandMiddleTriggerController::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void HandMiddleTriggerController::OnTriggerEnter2D(eng::Collider2D*) {
  if (GameEvents* hub = GameEvents::current()) hub->HandMiddleTriggerEnter();
}

}  // namespace beehive
