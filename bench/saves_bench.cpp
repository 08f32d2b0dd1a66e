// One check point's worth of saves (hero, companion, game, control panel, level), driven through the
// check point's own save flow: the time the main loop spends on it, its costliest frame, and the time
// until all five files are on disk. Arg 1 is the deterministic (headless) mode of background jobs,
// 0 a player's window.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tasks/scheduler.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/core/flow/scene_data.h"
#include "game/mechanisms/check_point_trigger.h"
#include "game/persistence/companion_save_load_manager.h"
#include "game/ui/control_activators_panel_save_load_manager.h"
#include "game/persistence/drag_puzzle_save_load_manager.h"
#include "game/persistence/gate_save_load_manager.h"
#include "game/persistence/hero_save_load_manager.h"
#include "game/persistence/save_system.h"

namespace {

namespace fs = std::filesystem;
using beehive::SaveSystem;
using beehive::SaveType;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct Scene {
  eng::World world;
  fs::path dir;
  beehive::CheckPointTrigger* checkPoint = nullptr;

  explicit Scene(bool deterministic) {
    eng::log::SetConsoleLevel(eng::LogLevel::Error);
    eng::tasks::Install(world).deterministicJobs = deterministic;
    std::string pattern = (fs::current_path() / "beehive-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    SaveSystem::SetPersistentDataPath(dir.string());
    world.CreateObject("Hero")->AddBehaviour<beehive::HeroSaveLoadManager>()->record.Position = {10, 3, 0};
    eng::Object* companion = world.CreateObject("Companion");
    companion->AddBehaviour<beehive::CompanionSaveLoadManager>()->record.companionName = "Bee";
    world.CreateObject("Panel")->AddBehaviour<beehive::ControlActivatorsPanelSaveLoadManager>();
    world.CreateObject("Drag")->AddBehaviour<beehive::DragPuzzleSaveLoadManager>();
    world.CreateObject("Gate")->AddBehaviour<beehive::GateSaveLoadManager>();
    auto* gm = world.CreateObject("GM")->AddBehaviour<beehive::GameManager>();
    gm->SetEnabled(false);
    auto* sd = world.CreateObject("SceneData")->AddBehaviour<beehive::SceneData>();
    sd->SetEnabled(false);
    sd->Data.UniqueName = "lvl_beehiveBeginningLvl";
    gm->sceneData = sd;
    auto* level = world.CreateObject("Level")->AddBehaviour<beehive::LevelSceneManager>();
    level->SetEnabled(false);
    level->companionObject = companion;
    checkPoint = world.CreateObject("CheckPoint")->AddBehaviour<beehive::CheckPointTrigger>();
    checkPoint->sceneDataToSave = SaveType::BeehiveBeginningLvl;
    world.StepFrames(2, 1.f / 60);
  }
  ~Scene() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// Main-loop time of one check point: its start plus what the frames until the flow is done cost
// beyond as many idle frames of the same scene stepped right after, with every frame spaced as at 60
// frames a second (the spacing itself is not counted). The data folder is in the working directory, so
// the fsyncs reach a real disk (run from the build folder, not a tmpfs).
void BM_CheckPointSaves_MainLoopTime(benchmark::State& state) {
  Scene s(state.range(0) != 0);
  auto spacedFrame = [&] {
    std::this_thread::sleep_for(std::chrono::microseconds(16667));
    auto f0 = Clock::now();
    s.world.Step(1.f / 60);
    return Since(f0);
  };
  double frames = 0, worst = 0, startSum = 0, idleSum = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    eng::Task<> flow = s.checkPoint->SaveSequence();
    double busy = Since(t0);
    startSum += busy;
    worst = std::max(worst, busy);
    int n = 0;
    while (!flow.IsDone()) {
      ++n;
      double f = spacedFrame();
      busy += f;
      worst = std::max(worst, f);
    }
    double idle = 0;
    for (int i = 0; i < n; ++i) idle += spacedFrame();
    idleSum += idle;
    frames += n;
    state.SetIterationTime(std::max(0.0, busy - idle));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["start_us"] = benchmark::Counter(startSum * 1e6 / n);
  state.counters["idle_frame_us"] = benchmark::Counter(frames > 0 ? idleSum * 1e6 / frames : 0);
  state.counters["worst_frame_us"] = benchmark::Counter(worst * 1e6);
  state.counters["frames"] = benchmark::Counter(frames / n);
}
BENCHMARK(BM_CheckPointSaves_MainLoopTime)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("deterministic")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);

// Until on disk: from the start of the flow until the worker has flushed the last of the five files,
// frames back to back.
void BM_CheckPointSaves_UntilOnDisk(benchmark::State& state) {
  Scene s(state.range(0) != 0);
  for (auto _ : state) {
    eng::Task<> flow = s.checkPoint->SaveSequence();
    while (!flow.IsDone()) s.world.Step(1.f / 60);
  }
}
BENCHMARK(BM_CheckPointSaves_UntilOnDisk)->Arg(1)->Arg(0)->ArgName("deterministic")->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
