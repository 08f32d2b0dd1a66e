#pragma once
// A headless world on the real content with a fresh data folder, the Systems bundle wired as the app
// wires it, and helpers to step it and look at the log and the save files.
#include "support/temp_dir.h"
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/content.h"
#include "engine/core/json.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/flow/initializer.h"
#include "game/persistence/save_system.h"
#include "game/persistence/save_type.h"

namespace flow {

namespace fs = std::filesystem;

inline constexpr float kFrame = 1.0f / 60.0f;

using DataFolder = beehive_test::TempDir;

inline fs::path FileOf(beehive::SaveType type) { return beehive::SaveSystem::GetFileName(type); }
inline bool Exists(beehive::SaveType type) { return fs::exists(FileOf(type)); }

inline void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}
inline void WriteSave(beehive::SaveType type, const std::string& text) { WriteFile(FileOf(type), text); }
inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string SettingsJson(const char* wrapper, bool music, bool sound, const std::string& language) {
  return std::string("{\n  \"") + wrapper + "\": {\n    \"isMusicOn\": " + (music ? "true" : "false") +
         ",\n    \"isSoundOn\": " + (sound ? "true" : "false") + ",\n    \"language\": \"" + language + "\"\n  }\n}\n";
}
inline std::string GameJson(const std::string& sceneId) {
  return "{\n  \"SceneSaveData\": {\n    \"SceneID\": \"" + sceneId + "\"\n  }\n}\n";
}

// The three settings of a settings file, read back as JSON (any layout).
struct Settings {
  bool isMusicOn = false, isSoundOn = false;
  std::string language;
  bool read = false;
  bool operator==(const Settings&) const = default;
};
inline Settings ReadSettings(beehive::SaveType type, const char* wrapper) {
  Settings s;
  eng::JsonDoc doc;
  std::string error;
  if (!doc.Parse(ReadFile(FileOf(type)), error)) return s;
  eng::JsonView v = doc.Root().Get(wrapper);
  s.read = v.Get("isMusicOn").GetBool(s.isMusicOn) && v.Get("isSoundOn").GetBool(s.isSoundOn) &&
           v.Get("language").GetString(s.language);
  return s;
}

// True when every text of `wanted` appears in `lines`, in this order (other lines may come between).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  std::size_t at = 0;
  for (const auto& w : wanted) {
    while (at < lines.size() && lines[at] != w) ++at;
    if (at == lines.size()) {
      std::string all;
      for (auto& l : lines) all += "  " + l + "\n";
      return ::testing::AssertionFailure() << "\"" << w << "\" missing or out of order in:\n" << all;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

// The real content, a headless world, and the data folder the save system writes to.
class GameWorld {
 public:
  explicit GameWorld(const std::string& contentDir = BEEHIVE_CONTENT_DIR) {
    beehive::SaveSystem::SetPersistentDataPath(data.path().string());
    content = std::make_shared<eng::Content>();
    std::vector<std::string> errors;
    loaded = content->Load(contentDir, errors);
    world = std::make_unique<eng::World>(content);
    world->AddSystem<eng::AudioSystem>(eng::AudioOutput::Offline);
    beehive::Initializer::SetupSceneListener(*world);
  }
  ~GameWorld() {
    world->Quit();
    world.reset();
  }
  void Seconds(float s) { world->StepSeconds(s, kFrame); }
  std::vector<std::string> SceneNames() const {
    std::vector<std::string> out;
    for (eng::Scene* s : world->LoadedScenes()) out.push_back(s->name);
    return out;
  }

  DataFolder data;
  std::shared_ptr<eng::Content> content;
  std::unique_ptr<eng::World> world;
  bool loaded = false;
};

}  // namespace flow
