/*
 * Passes the hub's panel event on to one panel's SetActive and records the controller that woke
 * last for Latest to return.
 */
#include "game/input/input_ui_panel_controller.h"

#include "engine/core/object.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(InputUIPanelController)

void InputUIPanelController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("heroCompanionInputPanel", &InputUIPanelController::heroCompanionInputPanel);
}

void InputUIPanelController::Awake() {
  // Set before the hub is looked for, so Latest finds this controller even when there is no hub to
  // subscribe to.
  latest_ = this;
  if (GameEvents* hub = GameEvents::current())
    hub->onControlActivatorsPanelEnabled.Subscribe(this, &InputUIPanelController::ControlActivatorsPanelEnable,
                                                   eng::Until::Destroyed);
}

void InputUIPanelController::ControlActivatorsPanelEnable(bool isActive) {
  if (heroCompanionInputPanel) heroCompanionInputPanel->SetActive(isActive);
}

}  // namespace beehive
