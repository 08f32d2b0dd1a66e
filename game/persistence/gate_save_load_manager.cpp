/*
 * Links the gate puzzle's solved flag to its save record, reading it through services on save and
 * announcing it through GameEvents on load.
 */
#include "game/persistence/gate_save_load_manager.h"

#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(GateSaveLoadManager)

namespace {
[[maybe_unused]] const bool kSavePart = RegisterSaveManager<GateSaveLoadManager, BeehiveGatePuzzleData>();
}  // namespace

void GateSaveLoadManager::Save(BeehiveGatePuzzleData& data) const { data.isGatePuzzleSolved = services::GatePuzzleSolved(); }

void GateSaveLoadManager::Load(const BeehiveGatePuzzleData& data) {
  // Without a hub the loaded flag goes nowhere, as this manager keeps no copy.
  if (GameEvents* hub = GameEvents::current()) hub->GatePuzzleSolved(data.isGatePuzzleSolved);
}

}  // namespace beehive
