#include "game/persistence/gate_save_load_manager.h"

#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(GateSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<GateSaveLoadManager, BeehiveGatePuzzleData>();
}  // namespace

void GateSaveLoadManager::Save(BeehiveGatePuzzleData& data) const { data = record; }

void GateSaveLoadManager::Load(const BeehiveGatePuzzleData& data) { record = data; }

}  // namespace beehive
