/*
 * Switches one blocker object on when a collider enters the trigger and off when one leaves,
 * whatever the collider's layer; with no blocker set, both events pass without effect.
 */
#include "game/mechanisms/escalator_switch_blocker_activator_trigger.h"

#include "engine/core/object.h"

namespace beehive {

ENG_REGISTER(EscalatorSwitchBlockerActivatorTrigger)

void EscalatorSwitchBlockerActivatorTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("escalatorSwitchRightBlocker", &EscalatorSwitchBlockerActivatorTrigger::escalatorSwitchRightBlocker);
}

void EscalatorSwitchBlockerActivatorTrigger::OnTriggerEnter2D(eng::Collider2D*) {
  if (escalatorSwitchRightBlocker) escalatorSwitchRightBlocker->SetActive(true);
}

void EscalatorSwitchBlockerActivatorTrigger::OnTriggerExit2D(eng::Collider2D*) {
  if (escalatorSwitchRightBlocker) escalatorSwitchRightBlocker->SetActive(false);
}

}  // namespace beehive
