// Random-input soak: plays every level of the build with seeded random taps, double taps and drags for
// a stretch of game time, and fails on a crash, an error line in the log, or a stuck hero (in the walk
// state without moving for longer than its give-up time since the walk was asked for). Headless and repeatable: a seed replays the
// same session. See README "Random-input soak".
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app.h"
#include "engine/platform/input_sink.h"
#include "game/core/flow/game_start_up.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/hero/hero_state_manager.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Options {
  std::string content;
  std::vector<std::string> levels;  // empty: every level of the build list
  std::vector<uint64_t> seeds{1};
  double seconds = 60;  // game time per level and seed
  bool verbose = false;
};

void Usage() {
  std::puts(
      "usage: beehive_soak [--content DIR] [--level NAME]... [--seed N | --seeds FIRST-LAST]\n"
      "                    [--seconds S | --minutes M] [--verbose]\n"
      "Plays each level (default: every lvl_ scene of the build list except backgrounds) from a fresh\n"
      "data folder with seeded random taps, double taps and drags for S seconds of game time per seed\n"
      "(default 60). Fails (exit 1) on an error line in the log or a stuck hero; a crash ends the run.");
}

bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end && *end == '\0' && std::isfinite(out) && out > 0;
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--help") {
      Usage();
      std::exit(0);
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--content" || a == "--level" || a == "--seed" || a == "--seeds" || a == "--seconds" ||
               a == "--minutes") {
      const char* v = value();
      if (!v) {
        std::fprintf(stderr, "beehive_soak: %s needs a value\n", a.c_str());
        return false;
      }
      double n = 0;
      if (a == "--content") {
        o.content = v;
      } else if (a == "--level") {
        o.levels.push_back(v);
      } else if (a == "--seed") {
        o.seeds = {std::strtoull(v, nullptr, 10)};
      } else if (a == "--seeds") {
        unsigned long long first = 0, last = 0;
        if (std::sscanf(v, "%llu-%llu", &first, &last) != 2 || last < first || last - first > 100000) {
          std::fprintf(stderr, "beehive_soak: --seeds takes FIRST-LAST, e.g. 1-8\n");
          return false;
        }
        o.seeds.clear();
        for (unsigned long long s = first; s <= last; ++s) o.seeds.push_back(s);
      } else if (!ParseNumber(v, n)) {
        std::fprintf(stderr, "beehive_soak: %s needs a positive number\n", a.c_str());
        return false;
      } else {
        o.seconds = a == "--minutes" ? n * 60 : n;
      }
    } else {
      std::fprintf(stderr, "beehive_soak: unknown option %s (see --help)\n", a.c_str());
      return false;
    }
  }
  return true;
}

// Writes a game file naming the level, so the start continues there as a player's saved game would.
void PrepareDataFolder(const fs::path& dir, const std::string& level) {
  fs::create_directories(dir);
  std::ofstream(dir / "game_save.save") << "{\n    \"SceneSaveData\": {\n        \"SceneID\": \"" << level
                                         << "\"\n    }\n}\n";
}

class Session {
 public:
  Session(const Options& o, const std::string& level, uint64_t seed, const fs::path& data)
      : level_(level), seed_(seed), rng_(seed) {
    eng::AppOptions a;
    a.headless = true;
    a.content = o.content;
    a.dataDir = data.string();
    a.seed = seed;
    a.seconds = o.seconds + 60;  // the soak decides when to stop
    app_ = std::make_unique<eng::App>(a);
    started_ = app_->Start();
  }
  ~Session() {
    if (app_ && started_) app_->Finish();
  }

  // Empty when the session passed, else what went wrong.
  std::string Run(double seconds) {
    if (!started_) return "the game did not start: " + app_->error();
    // The level gets the time to load and fade in before the first touch.
    if (!Step(6.0)) return failure_;
    played_ = 0;
    std::uniform_real_distribution<float> x(0, static_cast<float>(app_->options().width));
    std::uniform_real_distribution<float> y(0, static_cast<float>(app_->options().height));
    // Mostly quick touches; now and then a player who watches longer than a walk may last.
    std::uniform_real_distribution<double> pause(0.05, 1.5);
    std::uniform_real_distribution<double> watch(4.0, 8.0);
    std::uniform_int_distribution<int> kind(0, 9);
    while (played_ < seconds) {
      const eng::Vec2 at{x(rng_), y(rng_)};
      const int k = kind(rng_);
      bool ok = true;
      if (k < 6) {
        ok = Tap(at);
      } else if (k < 8) {
        ok = Tap(at) && Step(0.1) && Tap(at);
      } else {
        ok = Drag(at, {x(rng_), y(rng_)});
      }
      if (!ok || !Step(kind(rng_) < 8 ? pause(rng_) : watch(rng_))) return failure_;
      ++actions_;
    }
    return {};
  }

  int actions() const { return actions_; }
  double played() const { return played_; }

 private:
  bool Tap(eng::Vec2 at) {
    app_->input().TouchDown(0, at);
    if (!Step(0.05)) return false;
    app_->input().TouchUp(0, at);
    return Step(kFrame);
  }
  bool Drag(eng::Vec2 from, eng::Vec2 to) {
    app_->input().TouchDown(0, from);
    if (!Step(0.1)) return false;
    const int moves = 12;
    for (int i = 1; i <= moves; ++i) {
      const float t = static_cast<float>(i) / moves;
      app_->input().TouchMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      if (!Step(0.05)) return false;
    }
    app_->input().TouchUp(0, to);
    return Step(kFrame);
  }

  // Steps frames for `seconds`, checking every frame; false once something failed.
  bool Step(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (!app_->StepFrame()) return Fail("the game stopped");
      played_ += kFrame;
      for (const eng::LogLine& line : log_.Lines())
        if (line.level == eng::LogLevel::Error) return Fail("error: " + line.text);
      log_.Clear();
      if (!CheckHero()) return false;
    }
    return true;
  }

  bool CheckHero() {
    beehive::LevelSceneManager* level = beehive::LevelSceneManager::instance();
    eng::Object* hero = level ? level->heroObject.get() : nullptr;
    auto* state = hero ? hero->GetBehaviour<beehive::HeroStateManager>() : nullptr;
    if (!state || !hero->activeInHierarchy()) {
      still_ = 0;
      return true;
    }
    const eng::Vec3 p = hero->position();
    const bool walking = state->StateName() == "HeroMove";
    const bool moved = std::fabs(p.x - last_.x) > 1e-3f || std::fabs(p.y - last_.y) > 1e-3f;
    // The give-up time counts from the latest walk request: a new tap restarts the walk.
    const bool restarted = state->MoveState.movementStartTime != walkStart_;
    walkStart_ = state->MoveState.movementStartTime;
    last_ = p;
    // Game time, as the walk's own give-up timer counts it (a menu that stops time stops both).
    const double now = hero->world().time.time;
    const double step = now - lastTime_;
    lastTime_ = now;
    still_ = walking && !moved && !restarted ? still_ + step : 0;
    if (still_ > state->timeWhileMoving + 0.5) {
      char text[160];
      std::snprintf(text, sizeof text, "stuck hero: walking in place at (%.2f, %.2f) for %.1f s (gives up after %.1f s)",
                    static_cast<double>(p.x), static_cast<double>(p.y), still_, static_cast<double>(state->timeWhileMoving));
      return Fail(text);
    }
    return true;
  }

  bool Fail(const std::string& why) {
    char at[64];
    std::snprintf(at, sizeof at, " (after %.2f s of game time, %d actions)", played_, actions_);
    failure_ = why + at;
    return false;
  }

  std::string level_;
  uint64_t seed_;
  std::mt19937_64 rng_;
  std::unique_ptr<eng::App> app_;
  bool started_ = false;
  eng::log::Capture log_;
  double played_ = 0;
  int actions_ = 0;
  double still_ = 0;
  double lastTime_ = 0;
  float walkStart_ = -1;
  eng::Vec3 last_;
  std::string failure_;
};

std::vector<std::string> BuildLevels(const Options& o) {
  if (!o.levels.empty()) return o.levels;
  eng::Content content;
  std::vector<std::string> errors;
  std::string dir = o.content.empty() ? std::string(BEEHIVE_SOAK_CONTENT_DIR) : o.content;
  content.Load(dir, errors);
  std::vector<std::string> out;
  for (const std::string& s : content.buildList()) {
    const bool background = s.size() > 11 && s.compare(s.size() - 11, 11, "_background") == 0;
    if (s.rfind("lvl_", 0) == 0 && !background) out.push_back(s);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) return 2;
  if (o.content.empty()) o.content = BEEHIVE_SOAK_CONTENT_DIR;
  const std::vector<std::string> levels = BuildLevels(o);
  if (levels.empty()) {
    std::fprintf(stderr, "beehive_soak: no level to play in %s\n", o.content.c_str());
    return 2;
  }
  eng::log::SetConsoleLevel(o.verbose ? eng::LogLevel::Message : eng::LogLevel::Error);
  beehive::GameStartUp::Install();
  const fs::path root = fs::temp_directory_path() / ("beehive-soak-" + std::to_string(::getpid()));
  int passed = 0, failed = 0;
  for (const std::string& level : levels) {
    for (uint64_t seed : o.seeds) {
      const fs::path data = root / (level + "-" + std::to_string(seed));
      PrepareDataFolder(data, level);
      std::string failure;
      int actions = 0;
      double played = 0;
      {
        Session s(o, level, seed, data);
        failure = s.Run(o.seconds);
        actions = s.actions();
        played = s.played();
      }
      if (failure.empty()) {
        ++passed;
        std::printf("ok   %s seed %llu: %d actions in %.0f s of game time\n", level.c_str(),
                    static_cast<unsigned long long>(seed), actions, played);
      } else {
        ++failed;
        std::printf("FAIL %s seed %llu: %s\n", level.c_str(), static_cast<unsigned long long>(seed), failure.c_str());
      }
      std::fflush(stdout);
    }
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  std::printf("soak: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
