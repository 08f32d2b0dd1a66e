#pragma once
// Copies the state of the hero/companion control panel into its save record and applies a loaded one.
// For now it keeps the record itself; the scene objects it covers are wired to it with the level.
#include "engine/core/registry.h"
#include "game/core/singleton.h"
#include "game/persistence/control_activators_panel_data.h"

namespace beehive {

class ControlActivatorsPanelSaveLoadManager : public Singleton<ControlActivatorsPanelSaveLoadManager> {
  ENG_BEHAVIOUR(ControlActivatorsPanelSaveLoadManager)
 public:
  ControlActivatorsPanelData record;

  void Save(ControlActivatorsPanelData& data) const;
  void Load(const ControlActivatorsPanelData& data);
};

}  // namespace beehive
