/*
 * Turns the cutscene's signal into a game event carrying the referenced activator's id. The
 * activator itself is not touched here; whatever follows from the placement is left to the event's
 * side.
 */
#include "game/cutscenes/beehive_shaft_switch_activetor_signal_receiver.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/core/game_events.h"
#include "game/puzzles/switch_activator_controller.h"

namespace beehive {

ENG_REGISTER(BeehiveShaftSwitchActivetorSignalReceiver)

void BeehiveShaftSwitchActivetorSignalReceiver::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("switchActivatorController", &BeehiveShaftSwitchActivetorSignalReceiver::switchActivatorController);
}

void BeehiveShaftSwitchActivetorSignalReceiver::Awake() {
  Register("ActivateSwitch", [this] { ActivateSwitch(); });
}

void BeehiveShaftSwitchActivetorSignalReceiver::ActivateSwitch() {
  // The id is read from the controller, so without one there is nothing to announce.
  if (!switchActivatorController) {
    eng::log::Warning("BeehiveShaftSwitchActivetorSignalReceiver on " + object().name + ": no switch activator");
    return;
  }
  // The hub is looked up when the signal arrives; if none is current, the announcement is dropped
  // without a log line.
  if (GameEvents* hub = GameEvents::current()) hub->SwitchActivatorPlaced(switchActivatorController->id);
}

}  // namespace beehive
