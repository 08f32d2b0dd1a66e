#include "game/persistence/control_activators_panel_save_load_manager.h"

#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(ControlActivatorsPanelSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<ControlActivatorsPanelSaveLoadManager, ControlActivatorsPanelData>();
}  // namespace

void ControlActivatorsPanelSaveLoadManager::Save(ControlActivatorsPanelData& data) const { data = record; }

void ControlActivatorsPanelSaveLoadManager::Load(const ControlActivatorsPanelData& data) { record = data; }

}  // namespace beehive
