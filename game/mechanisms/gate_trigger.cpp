/*
 * Forwards the trigger callbacks to the current event hub with this area's id, so listeners can
 * tell areas apart; without a hub the contact is dropped, and the colliding body is not examined.
 */
#include "game/mechanisms/gate_trigger.h"

#include "engine/physics/collider2d.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(GateTrigger)

void GateTrigger::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void GateTrigger::OnTriggerEnter2D(eng::Collider2D*) {
  if (GameEvents* hub = GameEvents::current()) hub->GateTriggerEnter(id);
}

void GateTrigger::OnTriggerStay2D(eng::Collider2D*) {
  if (GameEvents* hub = GameEvents::current()) hub->GateTriggerStay(id);
}

void GateTrigger::OnTriggerExit2D(eng::Collider2D*) {
  if (GameEvents* hub = GameEvents::current()) hub->GateTriggerExit(id);
}

}  // namespace beehive
