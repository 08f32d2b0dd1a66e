/*
 * Works out the player's progress from the save files, reading into local records only.
 * LevelsReached combines the scene named in the game file with the presence of each level's own
 * file, which LevelSaveType finds by building the file name from the scene name.
 */
#include "game/persistence/saved_progress.h"

#include "game/persistence/save_file_store.h"
#include "game/persistence/save_system.h"
#include "game/persistence/save_text_reader.h"

namespace beehive {

std::optional<SaveType> LevelSaveType(const std::string& sceneName) {
  if (sceneName.empty()) return std::nullopt;
  const std::string file = "/" + sceneName + "_save.save";
  for (int i = 0; i < kSaveTypeCount; ++i) {
    const auto type = static_cast<SaveType>(i);
    if (file == SaveFileName(type)) return type;
  }
  return std::nullopt;
}

std::string SavedSceneId() {
  const std::string path = SaveSystem::GetFileName(SaveType::Game);
  // The backup is tried only when the main file is absent, cannot be read or does not parse.
  for (const std::string& candidate : {path, save_file_store::BackupPath(path)}) {
    std::string text, error;
    if (!save_file_store::Exists(candidate) || !save_file_store::Read(candidate, text, error)) continue;
    SaveGameData data;
    if (ReadSaveText(text, data).ok) return data.SceneSaveData.SceneID;
  }
  return {};
}

std::size_t LevelsReached(const std::vector<std::string>& levelNames) {
  if (levelNames.empty()) return 0;
  const std::string saved = SavedSceneId();
  std::size_t reached = 1;
  for (std::size_t i = 0; i < levelNames.size(); ++i) {
    const std::optional<SaveType> file = LevelSaveType(levelNames[i]);
    // Later matches replace earlier ones, so gaps do not count: if only the third of four levels
    // has a file, the result is 3.
    if (levelNames[i] == saved || (file && SaveSystem::DataFileExists(*file))) reached = i + 1;
  }
  return reached;
}

}  // namespace beehive
