#include "game/persistence/beehive_shaft_toggle_switch_save_load_manager.h"

#include "engine/tasks/awaitables.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(BeehiveShaftToggleSwitchSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<BeehiveShaftToggleSwitchSaveLoadManager, BeehiveShaftToggleSwitchData>();
}  // namespace

void BeehiveShaftToggleSwitchSaveLoadManager::Save(BeehiveShaftToggleSwitchData& data) const { data = record; }

eng::Task<> BeehiveShaftToggleSwitchSaveLoadManager::Load(BeehiveShaftToggleSwitchData data) {
  record = data;
  co_await eng::NextFrame();
}

}  // namespace beehive
