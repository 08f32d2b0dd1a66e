#include "game/persistence/gate_save_load_manager.h"

namespace beehive {

ENG_REGISTER(GateSaveLoadManager)

void GateSaveLoadManager::Save(BeehiveGatePuzzleData& data) const { data = record; }

void GateSaveLoadManager::Load(const BeehiveGatePuzzleData& data) { record = data; }

}  // namespace beehive
