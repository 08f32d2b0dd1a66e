#include "game/persistence/control_activators_panel_save_load_manager.h"

namespace beehive {

ENG_REGISTER(ControlActivatorsPanelSaveLoadManager)

void ControlActivatorsPanelSaveLoadManager::Save(ControlActivatorsPanelData& data) const { data = record; }

void ControlActivatorsPanelSaveLoadManager::Load(const ControlActivatorsPanelData& data) { record = data; }

}  // namespace beehive
