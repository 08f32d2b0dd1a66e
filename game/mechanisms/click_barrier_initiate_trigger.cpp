#include "game/mechanisms/click_barrier_initiate_trigger.h"

#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(ClickBarrierInitiateTrigger)

void ClickBarrierInitiateTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &ClickBarrierInitiateTrigger::id);
}

void ClickBarrierInitiateTrigger::OnTriggerEnter2D(eng::Collider2D*) {
  GameEvents::current()->ClickBarrierInitiateTriggerEnter(id);
}

void ClickBarrierInitiateTrigger::OnTriggerExit2D(eng::Collider2D*) {
  GameEvents::current()->ClickBarrierInitiateTriggerExit(id);
}

}  // namespace beehive
