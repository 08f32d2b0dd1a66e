// The beehive beginning level with the hero walking back and forth:
// - BM_LevelFrame: one headless frame (every frame and physics callback, no drawing), with the p50, p99 and
//   p99.9 of single frames over ten minutes of walking across the check point, for both modes of
//   background jobs; BM_FinishFrame: the same in the finish (the hero arrived from the sub-level with the
//   bee on its shoulder, walking across the first check point), both modes; BM_SubLevelFrame: the
//   same in the sub-level (arrived from the shaft, the bee parked in its hive top; the raft shuttling);
// - BM_HeadlessRun: the beehive --headless loop, reported as a multiple of real time.
// The beginning level's runs play a new game through the menu into the level first; the finish is
// continued from the files the sub-level leaves, the sub-level from those the shaft leaves.
//
//   cmake --build build --target bench_level_bench && ./build/bench_level_bench
#include <benchmark/benchmark.h>

#include "bench/bench_level.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"
#include "engine/tasks/scheduler.h"
#include "game/core/game_events.h"
#include "game/core/flow/game_start_up.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/hero/hero_state_manager.h"

namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 60.0f;

std::string ContentDir() { return BEEHIVE_CONTENT_DIR; }

fs::path FreshFolder(const char* what) {
  fs::path p = fs::temp_directory_path() / (std::string("beehive_bench_") + what + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

using bench::Walker;

// The game as `beehive --headless` runs it, played through the menu into the beehive beginning level as a
// player does (skip the intro, the chapter's play button), up to the idle hero; or continued in the finish.
class LevelRun {
 public:
  // continued: the level a game file names (empty: a new game through the menu; kMenu: a new game
  // left on the main menu, its intro skipped and the chapter's popup up).
  static constexpr const char* kMenu = "menu";
  LevelRun(const fs::path& data, bool deterministicJobs, const std::string& continued = "")
      : app_(Options(data, continued)) {
    beehive::GameStartUp::Install();
    if (!app_.Start()) {
      error_ = app_.error();
      return;
    }
    // Headless runs resume background flows a fixed number of frames later; a window once the job is done.
    eng::tasks::Install(*app_.world()).deterministicJobs = deterministicJobs;
    // Frames with jobs as in a window can run far ahead of the disk: limits in frames, not seconds.
    if (continued == kMenu) {
      if (!TapUi("UI:UI/HUD/Bottom/BtnSkip", 200000) || !Frames(30) ||
          !Until([&] { return ScreenPointOfUi(kPlay).x >= 0; }, 200000))
        error_ = "the menu never offered the chapter";
    } else if (!continued.empty()) {
      if (!Until(HeroIdle, 200000)) error_ = continued + " never became playable";
    } else if (!TapUi("UI:UI/HUD/Bottom/BtnSkip", 200000) || !Frames(30) ||
               !TapUi(kPlay, 200000))
      error_ = "the menu never offered the chapter";
    else if (!Until(HeroIdle, 200000))
      error_ = "the level never became playable";
  }
  ~LevelRun() { app_.Finish(); }
  const std::string& error() const { return error_; }
  eng::App& app() { return app_; }
  eng::World& world() { return *app_.world(); }

  static bool HeroIdle() {
    beehive::LevelSceneManager* level = beehive::LevelSceneManager::instance();
    eng::Object* hero = level ? level->heroObject.get() : nullptr;
    auto* s = hero && hero->activeInHierarchy() ? hero->GetBehaviour<beehive::HeroStateManager>() : nullptr;
    return level && level->IsLevelReady() && s && s->StateName() == "HeroIdle";
  }

 private:
  static constexpr const char* kPlay = "UI:UI/Popups/ChapterWaxmoorPopup/BtnPlay";
  static eng::AppOptions Options(const fs::path& data, const std::string& continued) {
    if (!continued.empty() && continued != kMenu) bench::ContinueIn(data, continued);
    if (continued == "lvl_beehiveFinish") bench::ArriveInTheFinish(data);
    if (continued == "lvl_beehiveSubLvl") bench::ArriveInTheSubLevel(data);
    eng::AppOptions o;
    o.headless = true;
    o.content = ContentDir();
    o.dataDir = data.string();
    o.seconds = 1e6;
    return o;
  }
  bool Frames(int n) { return bench::Frames(app_, n); }
  template <class F>
  bool Until(F&& pred, int maxFrames) { return bench::Until(app_, pred, maxFrames); }
  eng::Vec2 ScreenPointOfUi(const std::string& path) { return bench::ScreenPointOfUi(world(), path); }
  bool TapUi(const std::string& path, int maxFrames) { return bench::TapUi(app_, path, maxFrames); }

  eng::App app_;
  std::string error_;
};

// Frame times of a long walk back and forth across the level's check point (each crossing saves).
// The percentiles are of single frames; the mean Google Benchmark prints hides the rare slow ones.
// First arg 0: background jobs as in a player's window (a flow goes on once its job is done). 1: as in
// headless runs (a flow goes on a fixed number of frames later, and that frame waits for an unfinished
// job): while a check point saves, frames are spaced as at 60 frames a second, as the game plays them,
// so the disk gets the time it has in a real game (the spacing is not counted).
void LevelFrames(benchmark::State& state, bool deterministic, const std::string& continued = "") {
  eng::log::SetConsoleLevel(eng::LogLevel::Error);
  eng::log::Capture log;
  fs::path data = FreshFolder("frame");
  auto run = std::make_unique<LevelRun>(data, deterministic, continued);
  if (!run->error().empty()) {
    state.SkipWithError(run->error().c_str());
    run.reset();
    fs::remove_all(data);
    return;
  }
  eng::World* world = &run->world();
  log.Clear();
  Walker walker;
  if (continued == "lvl_beehiveFinish") walker.left = -1.5f, walker.right_x = 2.5f, walker.y = -2.3f;
  if (continued == "lvl_beehiveSubLvl") walker.left = -2.0f, walker.right_x = 2.0f, walker.y = -2.0f;
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
  long long checkPoints = 0, saves = 0;
  int spaced = 0;  // frames still to space out
  auto frameStart = std::chrono::steady_clock::now();
  const bool walks = continued != LevelRun::kMenu;
  for (auto _ : state) {
    if (walks) walker.Tick();
    if (spaced > 0) {
      --spaced;
      std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }
    const auto t0 = std::chrono::steady_clock::now();
    frameStart = t0;
    run->app().StepFrame();
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    // Outside the frame's own time (pausing the benchmark's timer would cost more than this).
    for (const auto& l : log.Lines()) {
      if (l.text == "Playing clip 'MiscSFX_CheckPoint' immediately.") {
        ++checkPoints;
        if (deterministic) spaced = 60;
      }
      if (l.text == "Hero data saved!") ++saves;
    }
    log.Clear();
  }
  std::sort(frameMs.begin(), frameMs.end());
  auto at = [&](double q) {
    if (frameMs.empty()) return 0.0;
    return frameMs[std::min(frameMs.size() - 1, static_cast<std::size_t>(q * static_cast<double>(frameMs.size())))];
  };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["p99.9_ms"] = at(0.999);
  state.counters["max_ms"] = frameMs.empty() ? 0 : frameMs.back();
  state.counters["checkpoints"] = static_cast<double>(checkPoints);
  state.counters["saves"] = static_cast<double>(saves);
  state.counters["walks"] = walker.walks;
  state.counters["behaviours"] = static_cast<double>(world->BehaviourCount());
  if (continued != LevelRun::kMenu && (checkPoints == 0 || saves == 0))
    state.SkipWithError("the walk never saved at the check point");
  run.reset();
  fs::remove_all(data);
  eng::log::SetConsoleLevel(eng::LogLevel::Message);
}
// Ten minutes of game time: enough frames for a p99.9 and a few dozen check point saves.
void BM_LevelFrame(benchmark::State& state) { LevelFrames(state, state.range(0) != 0); }
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->ArgName("deterministic")->Unit(benchmark::kMicrosecond)->Iterations(36000);
// The finish, both job modes: the bee on the hero's shoulder, the hall's walk across its first check point.
void BM_FinishFrame(benchmark::State& state) { LevelFrames(state, state.range(0) != 0, "lvl_beehiveFinish"); }
BENCHMARK(BM_FinishFrame)->Arg(0)->Arg(1)->ArgName("deterministic")->Unit(benchmark::kMicrosecond)->Iterations(36000);
// The sub-level, both job modes: the walk across its first check point, the raft shuttling beside it.
void BM_SubLevelFrame(benchmark::State& state) { LevelFrames(state, state.range(0) != 0, "lvl_beehiveSubLvl"); }
BENCHMARK(BM_SubLevelFrame)->Arg(0)->Arg(1)->ArgName("deterministic")->Unit(benchmark::kMicrosecond)->Iterations(36000);
// The main menu of a new game, idle after its intro was skipped (headless job mode; nothing saves).
void BM_MenuFrame(benchmark::State& state) { LevelFrames(state, true, LevelRun::kMenu); }
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(36000);

void BM_HeadlessRun(benchmark::State& state) {
  eng::log::SetConsoleLevel(eng::LogLevel::Error);
  fs::path data = FreshFolder("run");
  auto run = std::make_unique<LevelRun>(data, true);
  if (!run->error().empty()) {
    state.SkipWithError(run->error().c_str());
    run.reset();
    fs::remove_all(data);
    return;
  }
  Walker walker;
  double wall = 0;
  long long frames = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    walker.Tick();
    run->app().StepFrame();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  state.counters["x_realtime"] = wall > 0 ? frames * static_cast<double>(kDt) / wall : 0;
  state.counters["walks"] = walker.walks;
  run.reset();
  fs::remove_all(data);
  eng::log::SetConsoleLevel(eng::LogLevel::Message);
}
BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMicrosecond);

}  // namespace
