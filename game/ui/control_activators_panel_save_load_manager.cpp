/*
 * Carries the control panel's visibility, action map name and clicked tag between the live scene
 * and the save data. While the game runs, map changes heard from the hub go into a record; saving
 * prefers the icons' own values and falls back on that record. Loading goes the other way: it sets
 * the panel, then announces visibility and map through the hub so that listeners follow.
 */
#include "game/ui/control_activators_panel_save_load_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/object.h"
#include "engine/input/input_action_map.h"
#include "game/core/game_events.h"
#include "game/input/input_manager.h"
#include "game/input/input_ui_panel_controller.h"
#include "game/persistence/save_part.h"
#include "game/ui/control_activators.h"

namespace beehive {

ENG_REGISTER(ControlActivatorsPanelSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<ControlActivatorsPanelSaveLoadManager, ControlActivatorsPanelData>();
}  // namespace

void ControlActivatorsPanelSaveLoadManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("panelController", &ControlActivatorsPanelSaveLoadManager::panelController);
}

void ControlActivatorsPanelSaveLoadManager::Awake() {
  Singleton::Awake();
  // Only the registered singleton instance looks up the panel.
  if (IsRegisteredInstance()) TakePanel();
}

void ControlActivatorsPanelSaveLoadManager::Start() {
  if (GameEvents* hub = GameEvents::current())
    hub->onActionMapChange.Subscribe(this, &ControlActivatorsPanelSaveLoadManager::ActionMapChanged,
                                     eng::Until::Destroyed);
}

void ControlActivatorsPanelSaveLoadManager::ActionMapChanged(eng::InputActionMap* map, const std::string& clickedTag) {
  // A null map leaves the last named map and its tag in the record.
  if (!map) return;
  record.activeActionMapName = map->name();
  record.clickedTag = clickedTag;
}

// Called again on every save and load, because the controller may not exist yet at Awake. A
// controller already set is kept, while the panel and icons are looked up afresh.
void ControlActivatorsPanelSaveLoadManager::TakePanel() {
  if (!panelController) panelController = InputUIPanelController::Latest();
  if (!panelController) return;
  controlActivatorsPanel = panelController->heroCompanionInputPanel;
  controlActivators = controlActivatorsPanel ? controlActivatorsPanel->GetBehaviourInChildren<ControlActivators>(true)
                                             : nullptr;
}

void ControlActivatorsPanelSaveLoadManager::Save(ControlActivatorsPanelData& data) {
  TakePanel();
  if (!panelController) return;
  data.isPanelActive = controlActivatorsPanel && controlActivatorsPanel->activeInHierarchy();
  // Icons that have not started have not subscribed to the hub, so their fields may miss changes
  // that the record heard.
  if (controlActivators && controlActivators->HasStarted()) {
    data.activeActionMapName = controlActivators->actionMapName;
    data.clickedTag = controlActivators->clickedObjectTag;
  } else {
    data.activeActionMapName = record.activeActionMapName;
    data.clickedTag = record.clickedTag;
  }
  record = data;
}

void ControlActivatorsPanelSaveLoadManager::Load(const ControlActivatorsPanelData& data) {
  // Stored before the early return below, so the record holds the loaded values even if no map is
  // found.
  record = data;
  TakePanel();
  if (controlActivatorsPanel) controlActivatorsPanel->SetActive(data.isPanelActive);
  GameEvents* hub = GameEvents::current();
  if (hub) hub->ControlActivatorsPanelEnabled(data.isPanelActive);
  std::string name = data.activeActionMapName;
  // all_of is true for an empty string, so both "" and "  " become "Hero", while "Companion" is
  // kept. The unsigned char parameter matters: isspace is undefined for negative values.
  if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; })) name = "Hero";
  activeActionMap = InputManager::playerInput ? InputManager::GetActionMap(name) : nullptr;
  if (!activeActionMap) return;
  if (hub) hub->ActionMapChange(activeActionMap, data.clickedTag);
}

}  // namespace beehive
