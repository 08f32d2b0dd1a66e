// Random-input soak: plays every level of the build with seeded random taps, double taps, drags and
// back keys for a stretch of game time, and fails on a crash, an error line in the log, or a stuck or
// lost hero or companion (walking in place past the walk's give-up time, a position that is not a
// number, outside the level's bounds, fallen out of the level). A playthrough folder can set the
// scene first: its script plays up to a seeded point, then the random player takes over. Headless and
// repeatable: a seed replays the same session. See README "Random-input soak".
#include <algorithm>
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
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app.h"
#include "engine/platform/input_sink.h"
#include "engine/platform/script.h"
#include "engine/render/camera.h"
#include "game/core/flow/game_start_up.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/hero_input_manager.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Options {
  std::string content;
  std::vector<std::string> levels;  // empty: every level of the build list (unless playthroughs are named)
  std::vector<std::string> playthroughs;  // folders with start/ and script.json
  bool allPlaythroughs = false;
  std::vector<uint64_t> seeds{1};
  double seconds = 60;  // game time per level and seed
  bool verbose = false;
  bool strict = false;  // a body fallen out of the level fails the session
};

void Usage() {
  std::puts(
      "usage: beehive_soak [--content DIR] [--level NAME]... [--playthrough DIR]... [--playthroughs]\n"
      "                    [--seed N | --seeds FIRST-LAST] [--seconds S | --minutes M] [--strict] [--verbose]\n"
      "Plays each level (default: every lvl_ scene of the build list except backgrounds) from a fresh\n"
      "data folder with seeded random taps, double taps, drags and back keys for S seconds of game time\n"
      "per seed (default 60). --playthrough DIR starts from a copy of DIR/start and plays DIR/script.json\n"
      "up to a seeded point before the random input; --playthroughs plays every folder of tests/playthrough\n"
      "(then levels only as named with --level).\n"
      "Fails (exit 1) on an error line in the log or a stuck or lost hero or companion; a crash ends the run.\n"
      "A hero or companion fallen out of the level (put back by the level) is a LOST line; --strict fails on it.");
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
    } else if (a == "--strict") {
      o.strict = true;
    } else if (a == "--playthroughs") {
      o.allPlaythroughs = true;
    } else if (a == "--content" || a == "--level" || a == "--playthrough" || a == "--seed" || a == "--seeds" || a == "--seconds" ||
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
      } else if (a == "--playthrough") {
        o.playthroughs.push_back(v);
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

// Copies the playthrough's start folder and writes its script cut at a seeded point (a random time
// within the script, or its end for one seed in four); returns the cut time, or a negative value with
// why on failure.
double PreparePlaythrough(const fs::path& dir, const fs::path& data, uint64_t seed, std::string& why) {
  std::error_code ec;
  fs::create_directories(data, ec);
  if (fs::is_directory(dir / "start"))
    fs::copy(dir / "start", data, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) {
    why = "cannot copy " + (dir / "start").string() + ": " + ec.message();
    return -1;
  }
  eng::Script script;
  if (!eng::LoadScript((dir / "script.json").string(), script, why)) return -1;
  std::mt19937_64 rng(seed * 7919 + 17);
  const double end = script.EndTime();
  const double cut = rng() % 4 == 0 ? end : std::uniform_real_distribution<double>(0, end)(rng);
  eng::Script kept;
  for (const eng::ScriptStep& st : script.steps)
    if (st.at < cut && st.kind != eng::StepKind::Quit && st.kind != eng::StepKind::Screenshot &&
        st.kind != eng::StepKind::Dump)
      kept.steps.push_back(st);
  std::ofstream(data / "soak_script.json") << eng::ScriptToJson(kept);
  return cut;
}

class Session {
 public:
  // script empty: the random input starts once the level has had time to load.
  Session(const Options& o, uint64_t seed, const fs::path& data, const fs::path& script, double scriptCut)
      : rng_(seed), scriptCut_(scriptCut), verbose_(o.verbose), strict_(o.strict) {
    eng::AppOptions a;
    a.headless = true;
    a.content = o.content;
    a.dataDir = data.string();
    a.seed = seed;
    if (!script.empty()) a.script = script.string();
    a.seconds = scriptCut + o.seconds + 60;  // the soak decides when to stop
    app_ = std::make_unique<eng::App>(a);
    started_ = app_->Start();
  }
  ~Session() {
    if (app_ && started_) app_->Finish();
  }

  // Empty when the session passed, else what went wrong.
  std::string Run(double seconds) {
    if (!started_) return "the game did not start: " + app_->error();
    // The level gets the time to load and fade in (and the script its steps) before the first touch.
    if (!Step(std::max(6.0, scriptCut_ + 1.0))) return failure_;
    played_ = 0;
    std::uniform_real_distribution<float> x(0, static_cast<float>(app_->options().width));
    std::uniform_real_distribution<float> y(0, static_cast<float>(app_->options().height));
    // Mostly quick touches; now and then a player who watches longer than a walk may last.
    std::uniform_real_distribution<double> pause(0.05, 1.5);
    std::uniform_real_distribution<double> watch(4.0, 8.0);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> rare(0, 99);
    while (played_ < seconds) {
      const eng::Vec2 at{x(rng_), y(rng_)};
      const int k = kind(rng_);
      bool ok = true;
      if (rare(rng_) == 0) {
        ok = Key(rare(rng_) < 75 ? "Escape" : "AC Back");
      } else {
        if (verbose_) Trace(k, at);
        if (k < 6) {
          ok = Tap(at);
        } else if (k < 8) {
          ok = Tap(at) && Step(0.1) && Tap(at);
        } else {
          ok = Drag(at, {x(rng_), y(rng_)});
        }
      }
      if (!ok || !Step(kind(rng_) < 8 ? pause(rng_) : watch(rng_))) return failure_;
      ++actions_;
    }
    return {};
  }

  int actions() const { return actions_; }
  double played() const { return played_; }
  double longestLockout() const { return longestLocked_; }
  bool quit() const { return quit_; }
  const std::vector<std::string>& lost() const { return lost_; }
  std::string where() const {
    char text[160];
    beehive::LevelSceneManager* level = beehive::LevelSceneManager::instance();
    std::snprintf(text, sizeof text, "hero x %.1f..%.1f, ends in %s", static_cast<double>(minX_), static_cast<double>(maxX_),
                  level && level->object().scene() ? level->object().scene()->name.c_str() : "no level");
    return text;
  }

 private:
  // Verbose runs name each action with its game time and where the main camera sees it in the world.
  void Trace(int k, eng::Vec2 at) {
    eng::Vec3 w{};
    if (eng::Camera* cam = eng::Camera::Main()) w = cam->ScreenToWorldPoint(at);
    eng::Vec3 h{};
    beehive::LevelSceneManager* level = beehive::LevelSceneManager::instance();
    if (level && level->heroObject) h = level->heroObject->position();
    std::printf("soak: action %d at %.2f s: %s screen (%.0f, %.0f) world (%.2f, %.2f), hero at (%.2f, %.2f)\n",
                actions_, played_, k < 6 ? "tap" : k < 8 ? "double tap" : "drag from", static_cast<double>(at.x),
                static_cast<double>(at.y), static_cast<double>(w.x), static_cast<double>(w.y),
                static_cast<double>(h.x), static_cast<double>(h.y));
  }

  bool Key(const char* name) {
    if (verbose_) std::printf("soak: key %s\n", name);
    app_->input().KeyEvent(name, true);
    if (!Step(0.05)) return false;
    app_->input().KeyEvent(name, false);
    return Step(kFrame);
  }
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
      if (!app_->StepFrame()) {
        // The player may quit from the menus: the session ends there, without a fault.
        if (app_->world() && app_->world()->quitRequested()) {
          quit_ = true;
          return false;
        }
        return Fail("the game stopped");
      }
      played_ += kFrame;
      for (const eng::LogLine& line : log_.Lines()) {
        if (line.level == eng::LogLevel::Error) return Fail("error: " + line.text);
        // The level puts a fallen body back, so play goes on; the hole it fell through is noted (a level
        // fault) and fails the session only with --strict.
        if (line.text.find("fell out of the level") != std::string::npos) {
          char at[48];
          std::snprintf(at, sizeof at, " (after %.2f s of game time, %d actions)", played_, actions_);
          lost_.push_back(line.text + at);
          if (strict_) return Fail("lost: " + lost_.back());
        }
      }
      log_.Clear();
      if (!CheckHero() || !CheckBodies()) return false;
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

  // Hero and companion: finite positions, inside the level's bounds (a moment outside is allowed, e.g.
  // while an exit loads the next level); tracks how long the hero's actions stay switched off.
  bool CheckBodies() {
    beehive::LevelSceneManager* level = beehive::LevelSceneManager::instance();
    if (!level || !level->IsLevelReady()) {
      outside_ = 0;
      return true;
    }
    const double now = level->world().time.time;
    const double step = now - bodiesTime_;
    bodiesTime_ = now;
    if (step <= 0 || step > 1) return true;  // paused, or a new level's clock
    bool out = false;
    const char* what = "";
    eng::Vec3 at;
    for (auto [body, name] : {std::pair{level->heroObject.get(), "hero"}, std::pair{level->companionObject.get(), "companion"}}) {
      if (!body || !body->activeInHierarchy()) continue;
      const eng::Vec3 p = body->position();
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Fail(std::string("the ") + name + "'s position is not a number");
      if (!level->Contains(p) && !out) {
        out = true;
        what = name;
        at = p;
      }
    }
    if (eng::Object* hero = level->heroObject.get(); hero && hero->activeInHierarchy()) {
      minX_ = std::min(minX_, hero->position().x);
      maxX_ = std::max(maxX_, hero->position().x);
    }
    outside_ = out ? outside_ + step : 0;
    if (outside_ > 3.0) {
      char text[200];
      std::snprintf(text, sizeof text, "the %s is outside the level's bounds (%.1f..%.1f, %.1f..%.1f) at (%.2f, %.2f) for %.1f s",
                    what, static_cast<double>(level->boundsMin.x), static_cast<double>(level->boundsMax.x),
                    static_cast<double>(level->boundsMin.y), static_cast<double>(level->boundsMax.y),
                    static_cast<double>(at.x), static_cast<double>(at.y), outside_);
      return Fail(text);
    }
    beehive::HeroInputManager* input = beehive::HeroInputManager::instance();
    const bool* allowed = beehive::services::GameInteractionAllowed();
    const bool locked = input && (!input->isHeroActionsAllowed || (allowed && !*allowed));
    locked_ = locked ? locked_ + step : 0;
    longestLocked_ = std::max(longestLocked_, locked_);
    return true;
  }

  bool Fail(const std::string& why) {
    char at[64];
    std::snprintf(at, sizeof at, " (after %.2f s of game time, %d actions)", played_, actions_);
    failure_ = why + at;
    return false;
  }

  std::mt19937_64 rng_;
  double scriptCut_ = 0;
  bool quit_ = false;
  bool verbose_ = false;
  bool strict_ = false;
  std::vector<std::string> lost_;
  double outside_ = 0, locked_ = 0, longestLocked_ = 0, bodiesTime_ = 0;
  float minX_ = 1e9f, maxX_ = -1e9f;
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
  std::vector<std::string> levels = o.playthroughs.empty() && !o.allPlaythroughs ? BuildLevels(o) : o.levels;
  std::vector<std::string> playthroughs = o.playthroughs;
  if (o.allPlaythroughs) {
    std::error_code ec;
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(BEEHIVE_SOAK_PLAYTHROUGH_DIR, ec))
      if (fs::exists(e.path() / "script.json")) found.push_back(e.path().string());
    std::sort(found.begin(), found.end());
    playthroughs.insert(playthroughs.end(), found.begin(), found.end());
  }
  if (levels.empty() && playthroughs.empty()) {
    std::fprintf(stderr, "beehive_soak: no level to play in %s\n", o.content.c_str());
    return 2;
  }
  eng::log::SetConsoleLevel(o.verbose ? eng::LogLevel::Message : eng::LogLevel::Error);
  beehive::GameStartUp::Install();
  const fs::path root = fs::temp_directory_path() / ("beehive-soak-" + std::to_string(::getpid()));
  int passed = 0, failed = 0, lostCount = 0;
  // Levels from a fresh game file, then playthroughs from their start folders and cut scripts.
  std::vector<std::pair<std::string, bool>> runs;
  for (const std::string& level : levels) runs.push_back({level, false});
  for (const std::string& dir : playthroughs) runs.push_back({dir, true});
  for (const auto& [name, isPlaythrough] : runs) {
    const std::string label = isPlaythrough ? "playthrough " + fs::path(name).filename().string() : name;
    for (uint64_t seed : o.seeds) {
      const fs::path data =
          root / ((isPlaythrough ? "playthrough-" : "") + fs::path(name).filename().string() + "-" + std::to_string(seed));
      std::string failure;
      int actions = 0;
      double played = 0, cut = 0, lockout = 0;
      std::string where;
      bool quit = false;
      std::vector<std::string> lost;
      fs::path script;
      if (isPlaythrough) {
        cut = PreparePlaythrough(name, data, seed, failure);
        script = data / "soak_script.json";
      } else {
        PrepareDataFolder(data, name);
      }
      if (failure.empty()) {
        Session s(o, seed, data, script, std::max(cut, 0.0));
        failure = s.Run(o.seconds);
        actions = s.actions();
        played = s.played();
        lockout = s.longestLockout();
        where = s.where();
        quit = s.quit();
        lost = s.lost();
      }
      char from[48] = "";
      if (isPlaythrough) std::snprintf(from, sizeof from, ", script to %.1f s", cut);
      for (const std::string& l : lost)
        std::printf("LOST %s seed %llu%s: %s\n", label.c_str(), static_cast<unsigned long long>(seed), from, l.c_str());
      lostCount += static_cast<int>(lost.size());
      if (failure.empty()) {
        ++passed;
        std::printf("ok   %s seed %llu%s: %d actions in %.0f s of game time", label.c_str(),
                    static_cast<unsigned long long>(seed), from, actions, played);
        if (quit) std::printf(", then the player quit");
        if (o.verbose) std::printf(" (%s; actions off for %.0f s at most)", where.c_str(), lockout);
        std::printf("\n");
      } else {
        ++failed;
        std::printf("FAIL %s seed %llu%s: %s\n", label.c_str(), static_cast<unsigned long long>(seed), from,
                    failure.c_str());
      }
      std::fflush(stdout);
    }
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  std::printf("soak: %d passed, %d failed, %d fallen out of a level\n", passed, failed, lostCount);
  return failed == 0 ? 0 : 1;
}
