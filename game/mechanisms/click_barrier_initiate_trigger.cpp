/*
 * Passes trigger entries and exits on to the event hub under this object's id. The collider is not
 * looked at and nothing is counted, so two bodies passing through give two entries and two exits;
 * listeners must not take one exit to mean that the area is empty.
 */
#include "game/mechanisms/click_barrier_initiate_trigger.h"

#include "engine/physics/collider2d.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(ClickBarrierInitiateTrigger)

void ClickBarrierInitiateTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &ClickBarrierInitiateTrigger::id);
}

void ClickBarrierInitiateTrigger::DeclareRequires(eng::RequireTable& t) {
  t.Add<eng::Collider2D>("Collider2D");
}

void ClickBarrierInitiateTrigger::OnTriggerEnter2D(eng::Collider2D*) {
  GameEvents::current()->ClickBarrierInitiateTriggerEnter(id);
}

void ClickBarrierInitiateTrigger::OnTriggerExit2D(eng::Collider2D*) {
  GameEvents::current()->ClickBarrierInitiateTriggerExit(id);
}

}  // namespace beehive
