#include "game/persistence/beehive_conveyor_sav_load_manager.h"

#include "engine/tasks/awaitables.h"

namespace beehive {

ENG_REGISTER(BeehiveConveyorSavLoadManager)

void BeehiveConveyorSavLoadManager::Save(BeehiveConveyorData& data) const { data = record; }

eng::Task<> BeehiveConveyorSavLoadManager::Load(BeehiveConveyorData data) {
  record = data;
  co_await eng::NextFrame();
}

}  // namespace beehive
