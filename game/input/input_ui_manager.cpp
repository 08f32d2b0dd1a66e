/*
 * Subscribes two handlers to the input settings asset on enable and drops both connections on
 * disable, remembering in between which asset they belong to.
 */
#include "game/input/input_ui_manager.h"

#include <string>

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace beehive {

ENG_REGISTER(InputUIManager)

void InputUIManager::Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("uiPanel", &InputUIManager::uiPanel); }

void InputUIManager::OnEnable() {
  // The asset has to be set before this runs: one assigned while already enabled is not listened
  // to until the next enable.
  if (!inputReader) return;
  listened_ = inputReader;
  panelChanged_ = inputReader->OnPanelStateChanged.Subscribe(this, &InputUIManager::UpdatePanel);
  mapChanged_ = inputReader->OnActionMapChanged.Subscribe(this, &InputUIManager::UpdateActionMapUI);
}

void InputUIManager::OnDisable() {
  // Nothing was subscribed when the enable found no asset, so there is no connection to drop.
  if (!listened_) return;
  listened_->OnPanelStateChanged.Unsubscribe(panelChanged_);
  listened_->OnActionMapChanged.Unsubscribe(mapChanged_);
  listened_ = nullptr;
}

void InputUIManager::UpdatePanel(bool isActive) {
  if (uiPanel) uiPanel->SetActive(isActive);
}

void InputUIManager::UpdateActionMapUI(ActionMapType actionMapType) {
  eng::log::Message(std::string("Current Action Map: ") + ActionMapTypeName(actionMapType));
}

}  // namespace beehive
