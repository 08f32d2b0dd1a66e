#pragma once
// What the command was asked to do, parsed and checked before anything starts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace eng {

struct AppOptions {
  bool headless = false;
  bool render = false;  // headless: draw every frame offscreen (timing from outside)
  bool realtime = false;
  bool debugDraw = false;
  bool validate = false;
  bool help = false;
  int width = 1280;  // headless frame size; in a window the initial window size
  int height = 720;
  bool sizeGiven = false;
  std::string content;     // explicit content folder, else searched
  std::string dataDir;     // persistent data folder, else the per-user default
  std::string scene;       // start scene, else build index 0
  std::string script;      // scripted input
  std::string record;      // where to write the session's input
  std::string screenshot;  // PNG of the last frame
  std::string dumpState;   // world state at the end
  std::string logFile;
  // --log-level: the lowest level shown on the console / written to the --log file (unset: message / trace).
  std::optional<LogLevel> consoleLogLevel;
  std::optional<LogLevel> fileLogLevel;
  std::optional<double> seconds;  // stop after this much game time
  std::optional<long long> frames;
  uint64_t seed = 1;
  double frameStep = 1.0 / 60.0;  // fixed step of headless runs
};

struct OptionsResult {
  AppOptions options;
  bool ok = true;
  std::string error;  // one line naming the option and what is wrong
};

// args excludes the program name.
OptionsResult ParseOptions(const std::vector<std::string>& args);
OptionsResult ParseOptions(int argc, char** argv);
std::string HelpText();

// Exit codes of the command.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;    // invalid content, failed output
constexpr int kExitBadUsage = 2;   // bad arguments or unreadable input files

}  // namespace eng
