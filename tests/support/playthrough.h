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

// Runs tests/playthrough/<name> in dir: its start files copied into dir/data; the end state in
// dir/end.json and the log in dir/log.txt.
inline void RunPlaythrough(const std::string& name, const TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path source = fs::path(BEEHIVE_TEST_DATA).parent_path() / "playthrough" / name;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  for (const auto& e : fs::directory_iterator(source / "start"))
    if (e.path().extension() == ".save") fs::copy_file(e.path(), data / e.path().filename());
  const fs::path dump = dir.path() / "end.json", log = dir.path() / "log.txt";
  const std::string cmd = "cd '" + dir.path().string() + "' && SDL_AUDIODRIVER=dummy '" BEEHIVE_EXE
                          "' --headless --data-dir '" + data.string() + "' --script '" + (source / "script.json").string() +
                          "' --dump-state '" + dump.string() + "' --log '" + log.string() + "' > out.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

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
