/*
 * Keeps the run's data folder and seed in process-wide variables, and holds the helpers that
 * choose a default folder and create it. DefaultDataDir only returns a path; storing it takes
 * SetDataDir.
 */
#include "engine/platform/run_env.h"

#include <SDL.h>

#include "engine/core/product.h"

#include <cstdlib>
#include <filesystem>

namespace eng {
namespace fs = std::filesystem;
namespace {
std::string g_dataDir;
uint64_t g_seed = 1;
}  // namespace

const std::string& DataDir() { return g_dataDir; }

// Strips every trailing separator but leaves a lone "/" alone: "saves//" becomes "saves", while
// "/" stays the root.
void SetDataDir(const std::string& dir) {
  g_dataDir = dir;
  while (g_dataDir.size() > 1 && (g_dataDir.back() == '/' || g_dataDir.back() == '\\')) g_dataDir.pop_back();
}

std::string DefaultDataDir() {
  const std::string& name = CurrentProduct().name;
  if (name.empty()) return {};
  if (std::string folder = UserDataFolder(name); !folder.empty()) return folder;
  // Without a home folder: SDL's preference path, created by SDL itself; it ends with a separator.
  if (char* pref = SDL_GetPrefPath("", name.c_str())) {
    std::string p = pref;
    // SDL allocated the string, so SDL must free it, after the copy is made.
    SDL_free(pref);
    return p;
  }
  return {};
}

bool EnsureDir(const std::string& dir, std::string& error) {
  if (dir.empty()) {
    error = "no data folder (set --data-dir)";
    return false;
  }
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  // Something other than a folder has the name, so creating it could not work.
  if (fs::exists(dir, ec)) {
    error = dir + ": exists and is not a folder";
    return false;
  }
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    error = dir + ": cannot be created: " + ec.message();
    return false;
  }
  return true;
}

uint64_t RunSeed() { return g_seed; }
void SetRunSeed(uint64_t seed) { g_seed = seed; }

}  // namespace eng
