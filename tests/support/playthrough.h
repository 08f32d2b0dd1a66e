#pragma once
// Playthroughs run from outside as a player's session: the beehive command, headless, on a copy of
// tests/playthrough/<name>/start, with its script; the state dump and the log tell where play ended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "support/temp_dir.h"

namespace beehive_test {

inline std::filesystem::path PlaythroughFolder(const std::string& name) {
  return std::filesystem::path(BEEHIVE_TEST_DATA).parent_path() / "playthrough" / name;
}

// One headless session of the beehive command in work: data folder, script, and where the end state
// and the log go (the console output lands in work/out.txt).
inline void RunBeehive(const std::filesystem::path& work, const std::filesystem::path& data,
                       const std::filesystem::path& script, const std::filesystem::path& dump,
                       const std::filesystem::path& log) {
  const std::string cmd = "cd '" + work.string() + "' && SDL_AUDIODRIVER=dummy '" BEEHIVE_EXE "' --headless --data-dir '" +
                          data.string() + "' --script '" + script.string() + "' --dump-state '" + dump.string() +
                          "' --log '" + log.string() + "' > out.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// Runs tests/playthrough/<name> in dir: its start files copied into dir/data; the end state in
// dir/end.json and the log in dir/log.txt.
inline void RunPlaythrough(const std::string& name, const TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path source = PlaythroughFolder(name);
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  for (const auto& e : fs::directory_iterator(source / "start"))
    if (e.path().extension() == ".save") fs::copy_file(e.path(), data / e.path().filename());
  RunBeehive(dir.path(), data, source / "script.json", dir.path() / "end.json", dir.path() / "log.txt");
}

// The levels a run opened, in order, named by their "Loading scene: <name>_background" lines (every level
// loads its background once as it opens; a reload or a restart would show as a repeat).
inline std::vector<std::string> LevelsOpened(const std::string& log) {
  const std::string mark = "Loading scene: ", suffix = "_background";
  std::vector<std::string> levels;
  for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
    const std::size_t from = at + mark.size(), end = log.find('\n', from);
    const std::string name = log.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      levels.push_back(name.substr(0, name.size() - suffix.size()));
  }
  return levels;
}

// The four levels in the order the game plays them.
inline const std::vector<std::string>& GameLevels() {
  static const std::vector<std::string> levels = {"lvl_beehiveBeginningLvl", "lvl_beehiveShaftConveyorLvl",
                                                  "lvl_beehiveSubLvl", "lvl_beehiveFinish"};
  return levels;
}

// How a whole game ends: back on the main menu with its start-over panel (end.json), every level file as
// the level's last save left it (data), no error in the log.
void ExpectTheGameFinished(const std::filesystem::path& data, const std::filesystem::path& endDump,
                           const std::string& log);

// The names of the scenes loaded at the end of a state dump, in order.
inline std::vector<std::string> SceneNames(eng::JsonView root) {
  std::vector<std::string> scenes;
  eng::JsonView list = root.Get("scenes");
  for (std::size_t i = 0; i < list.Size(); ++i) {
    std::string n;
    list.At(i).Get("name").GetString(n);
    scenes.push_back(n);
  }
  return scenes;
}

// Whether the object at this path of a state dump's "objects" is active.
inline bool Active(eng::JsonView objects, const std::string& path) {
  for (std::size_t i = 0; i < objects.Size(); ++i) {
    std::string p;
    bool active = false;
    if (objects.At(i).Get("path").GetString(p) && p == path) return objects.At(i).Get("active").GetBool(active) && active;
  }
  return false;
}

}  // namespace beehive_test
