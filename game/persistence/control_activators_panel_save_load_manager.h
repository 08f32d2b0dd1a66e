#pragma once
// Keeps the state of the hero/companion control panel for its save record: the last action map a touch
// routed to and the tag that chose it (heard from the routing's map changes, as the panel's icons do),
// and applies a loaded record by replaying that map change ("Hero" when the saved name is blank).
#include <string>

#include "engine/core/registry.h"
#include "game/core/singleton.h"
#include "game/persistence/control_activators_panel_data.h"

namespace eng {
class InputActionMap;
}

namespace beehive {

class ControlActivatorsPanelSaveLoadManager : public Singleton<ControlActivatorsPanelSaveLoadManager> {
  ENG_BEHAVIOUR(ControlActivatorsPanelSaveLoadManager)
 public:
  ControlActivatorsPanelData record;
  // The map found by the last load, or nullptr.
  eng::InputActionMap* activeActionMap = nullptr;

  void Start() override;

  void Save(ControlActivatorsPanelData& data) const;
  void Load(const ControlActivatorsPanelData& data);

  void ActionMapChanged(eng::InputActionMap* map, const std::string& clickedTag);
};

}  // namespace beehive
