/*
 * Tracks the last action map change in a record and replays it on load. Start subscribes to the
 * hub, ActionMapChanged updates the record as changes arrive, and Save only copies that record
 * out. Load stores the record first, then looks up the map and sends the change, stopping early if
 * input or the map is absent.
 */
#include "game/persistence/control_activators_panel_save_load_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/input/input_action_map.h"
#include "game/core/game_events.h"
#include "game/input/input_manager.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(ControlActivatorsPanelSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<ControlActivatorsPanelSaveLoadManager, ControlActivatorsPanelData>();
}  // namespace

void ControlActivatorsPanelSaveLoadManager::Start() {
  // Heard while the level lives, as the panel's icons hear it, also while the panel is hidden.
  if (GameEvents* hub = GameEvents::current())
    hub->onActionMapChange.Subscribe(this, &ControlActivatorsPanelSaveLoadManager::ActionMapChanged,
                                     eng::Until::Destroyed);
}

void ControlActivatorsPanelSaveLoadManager::ActionMapChanged(eng::InputActionMap* map, const std::string& clickedTag) {
  // A change without a map keeps the previous name and tag together.
  if (!map) return;
  record.activeActionMapName = map->name();
  record.clickedTag = clickedTag;
}

void ControlActivatorsPanelSaveLoadManager::Save(ControlActivatorsPanelData& data) const { data = record; }

void ControlActivatorsPanelSaveLoadManager::Load(const ControlActivatorsPanelData& data) {
  record = data;
  if (!InputManager::playerInput) return;  // no input in these scenes: nothing to switch
  std::string name = data.activeActionMapName;
  // all_of is true for an empty range, so an empty name becomes "Hero" just like one of spaces;
  // the unsigned char parameter keeps isspace within its defined range.
  if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; })) name = "Hero";
  activeActionMap = InputManager::GetActionMap(name);
  if (!activeActionMap) return;
  if (GameEvents* hub = GameEvents::current()) hub->ActionMapChange(activeActionMap, data.clickedTag);
}

}  // namespace beehive
