#pragma once
// Benchmarks start in a level as a continued game does: a game file naming the scene, in the data folder
// the save system writes to (a new game would open on the main menu instead).
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

inline void ContinueIn(const std::filesystem::path& dataFolder, const std::string& scene) {
  std::ofstream(dataFolder / "game_save.save") << "{\n    \"SceneSaveData\": {\n        \"SceneID\": \"" << scene
                                               << "\"\n    }\n}";
}

}  // namespace bench
