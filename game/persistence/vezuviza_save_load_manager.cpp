#include "game/persistence/vezuviza_save_load_manager.h"

#include "engine/tasks/awaitables.h"

namespace beehive {

ENG_REGISTER(VezuvizaSaveLoadManager)

void VezuvizaSaveLoadManager::Save(VezuvizaData& data) const { data = record; }

eng::Task<> VezuvizaSaveLoadManager::Load(VezuvizaData data) {
  record = data;
  co_await eng::NextFrame();
}

}  // namespace beehive
