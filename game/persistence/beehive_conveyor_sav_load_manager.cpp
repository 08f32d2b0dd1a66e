#include "game/persistence/beehive_conveyor_sav_load_manager.h"

#include "engine/tasks/awaitables.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(BeehiveConveyorSavLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<BeehiveConveyorSavLoadManager, BeehiveConveyorData>();
}  // namespace

void BeehiveConveyorSavLoadManager::Save(BeehiveConveyorData& data) const { data = record; }

eng::Task<> BeehiveConveyorSavLoadManager::Load(BeehiveConveyorData data) {
  record = data;
  co_await eng::NextFrame();
}

}  // namespace beehive
