// The shaft level's lower floor with the bee at the hero's side: the game is continued in the shaft (a
// game file naming it), the hero walks into Roved's jar (the bee is freed, the info popup closed), then
// walks back and forth across the first check point, which saves five files at each crossing.
// - BM_ShaftFrame: one headless frame (every frame and physics callback, no drawing), with the p50, p99
//   and p99.9 of single frames over ten minutes of walking, for both modes of background jobs, as the
//   beginning level's frame benchmark (level_bench.cpp) measures them.
//
//   cmake --build build --target bench_shaft_level_bench && ./build/bench_shaft_level_bench
#include <benchmark/benchmark.h>

#include "bench/bench_level.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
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
#include "engine/tasks/scheduler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"
#include "game/core/flow/game_start_up.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/core/game_events.h"
#include "game/hero/hero_state_manager.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const char* what) {
  fs::path p = fs::temp_directory_path() / (std::string("beehive_bench_shaft_") + what + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

beehive::HeroStateManager* Hero() {
  beehive::LevelSceneManager* level = beehive::LevelSceneManager::instance();
  eng::Object* hero = level ? level->heroObject.get() : nullptr;
  return hero && hero->activeInHierarchy() ? hero->GetBehaviour<beehive::HeroStateManager>() : nullptr;
}

bool HeroIdle() {
  beehive::LevelSceneManager* level = beehive::LevelSceneManager::instance();
  beehive::HeroStateManager* s = Hero();
  return level && level->IsLevelReady() && s && !s->isMoving && s->StateName() == "HeroIdle";
}

void WalkTo(float x) {
  if (beehive::GameEvents* hub = beehive::GameEvents::current()) hub->HeroMoves(eng::Vec3{x, -2.0f, 0});
}

// `beehive --headless` continued in the shaft, up to the idle hero with the freed bee beside it.
class ShaftRun {
 public:
  ShaftRun(const fs::path& data, bool deterministicJobs) : app_(Options(data)) {
    bench::ContinueIn(data, "lvl_beehiveShaftConveyorLvl");
    beehive::GameStartUp::Install();
    if (!app_.Start()) {
      error_ = app_.error();
      return;
    }
    eng::tasks::Install(*app_.world()).deterministicJobs = deterministicJobs;
    if (!Until(HeroIdle, 200000)) {
      error_ = "the shaft never became playable";
      return;
    }
    WalkTo(11.0f);  // through the jar
    if (!Until([] { return beehive::LevelSceneManager::instance()->companionObject->activeSelf(); }, 20000)) {
      error_ = "the jar never burst";
      return;
    }
    if (!Until(HeroIdle, 20000) || !TapUi("UI:UI/Popups/InfoPopUp/BtnContinue", 20000) || !Frames(120))
      error_ = "the info popup never closed";
  }
  ~ShaftRun() { app_.Finish(); }
  const std::string& error() const { return error_; }
  eng::App& app() { return app_; }
  eng::World& world() { return *app_.world(); }

 private:
  static eng::AppOptions Options(const fs::path& data) {
    eng::AppOptions o;
    o.headless = true;
    o.content = BEEHIVE_CONTENT_DIR;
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

// Arg 0: background jobs as in a player's window; Arg 1: as in headless runs, with the frames after a
// check point spaced as at 60 frames a second (the spacing is not counted), as in the level benchmark.
void BM_ShaftFrame(benchmark::State& state) {
  const bool deterministic = state.range(0) != 0;
  eng::log::SetConsoleLevel(eng::LogLevel::Error);
  eng::log::Capture log;
  fs::path data = FreshFolder("frame");
  auto run = std::make_unique<ShaftRun>(data, deterministic);
  if (!run->error().empty()) {
    state.SkipWithError(run->error().c_str());
    run.reset();
    fs::remove_all(data);
    return;
  }
  eng::World* world = &run->world();
  log.Clear();
  bool right = false;
  long long walks = 0, checkPoints = 0, levelSaves = 0;
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
  int spaced = 0;
  auto frameStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (HeroIdle()) {
      // Between the entry and the jar, across the first check point (5.5).
      right = !right;
      WalkTo(right ? 8.0f : 3.5f);
      ++walks;
    }
    if (spaced > 0) {
      --spaced;
      std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }
    const auto t0 = std::chrono::steady_clock::now();
    frameStart = t0;
    run->app().StepFrame();
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    for (const auto& l : log.Lines()) {
      if (l.text == "Playing clip 'MiscSFX_CheckPoint' immediately.") {
        ++checkPoints;
        if (deterministic) spaced = 60;
      }
      if (l.text == "Beehive Shaft Conveyor Level data saved!") ++levelSaves;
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
  state.counters["level_saves"] = static_cast<double>(levelSaves);
  state.counters["walks"] = static_cast<double>(walks);
  state.counters["behaviours"] = static_cast<double>(world->BehaviourCount());
  if (checkPoints == 0 || levelSaves == 0) state.SkipWithError("the walk never saved at the check point");
  run.reset();
  fs::remove_all(data);
  eng::log::SetConsoleLevel(eng::LogLevel::Message);
}
BENCHMARK(BM_ShaftFrame)->Arg(0)->Arg(1)->ArgName("deterministic")->Unit(benchmark::kMicrosecond)->Iterations(36000);

}  // namespace
