#pragma once
// Saves and restores the hero/companion control panel: whether it is shown, and the action map and
// clicked tag its icons show. Applying a record shows or hides the panel and replays the map change
// ("Hero" when the saved name is blank).
#include <string>

#include "engine/core/registry.h"
#include "game/core/singleton.h"
#include "game/persistence/control_activators_panel_data.h"

namespace eng {
class InputActionMap;
}

namespace beehive {

class ControlActivators;
class InputUIPanelController;

class ControlActivatorsPanelSaveLoadManager : public Singleton<ControlActivatorsPanelSaveLoadManager> {
  ENG_BEHAVIOUR(ControlActivatorsPanelSaveLoadManager)
 public:
  // Unset in a level scene: the panel lives in the streamed interface, so the manager takes the
  // controller there when it saves or loads.
  eng::Ref<InputUIPanelController> panelController;
  eng::Ref<eng::Object> controlActivatorsPanel;
  eng::Ref<ControlActivators> controlActivators;
  // The values last saved or loaded; between saves also the map changes heard, which stand in for the
  // icons' while the panel has never been shown (its icons only listen once shown).
  ControlActivatorsPanelData record;
  // The map found by the last load, or nullptr.
  eng::InputActionMap* activeActionMap = nullptr;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Awake() override;
  void Start() override;

  // Without a panel controller nothing is written: the member keeps its earlier values.
  void Save(ControlActivatorsPanelData& data);
  void Load(const ControlActivatorsPanelData& data);
  void ActionMapChanged(eng::InputActionMap* map, const std::string& clickedTag);

 private:
  void TakePanel();
};

}  // namespace beehive
