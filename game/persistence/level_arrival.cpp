#include "game/persistence/level_arrival.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "game/persistence/save_system.h"
#include "game/persistence/saved_progress.h"

namespace beehive {

eng::Task<> WriteLevelArrivalAsync(LevelArrivalFiles arrival) {
  eng::log::Message("Preparing the arrival in " + arrival.level);
  // The records as they were, put back when the write fails (the game it was to replace goes on).
  const SaveHeroData hero = SaveSystem::_saveHeroData;
  const SaveCompanionData companion = SaveSystem::_saveCompanionData;
  const SaveControlActivatorsPanelData panel = SaveSystem::_saveControlActivatorsPanelData;
  const SaveGameData game = SaveSystem::_saveGameData;
  std::vector<SaveType> written;
  // The position is not used: a hero entering a new level is placed at the level's arrival point.
  SaveSystem::_saveHeroData.HeroData = HeroSaveData{{}, true};
  written.push_back(SaveType::Hero);
  if (arrival.companion) {
    SaveSystem::_saveCompanionData.CompanionData = *arrival.companion;
    written.push_back(SaveType::Companion);
  }
  if (arrival.controlPanel) {
    SaveSystem::_saveControlActivatorsPanelData.ControlActivatorsPanelData = *arrival.controlPanel;
    written.push_back(SaveType::ControlActivatorsPanel);
  }
  // Last: a write that stops early leaves the game file naming the level the player was in.
  SaveSystem::_saveGameData.SceneSaveData.SceneID = arrival.level;
  written.push_back(SaveType::Game);
  std::exception_ptr failed;
  try {
    co_await SaveSystem::WriteRecordsAsync(std::move(written));
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) {
    SaveSystem::_saveHeroData = hero;
    SaveSystem::_saveCompanionData = companion;
    SaveSystem::_saveControlActivatorsPanelData = panel;
    SaveSystem::_saveGameData = game;
    std::rethrow_exception(failed);
  }

  // Only once the new files are there, so a failed write loses nothing of the game it was to replace.
  if (!arrival.companion) SaveSystem::DeleteDataFile(SaveType::Companion);
  if (!arrival.controlPanel) SaveSystem::DeleteDataFile(SaveType::ControlActivatorsPanel);
  if (const std::optional<SaveType> own = LevelSaveType(arrival.level)) SaveSystem::DeleteDataFile(*own);
}

}  // namespace beehive
