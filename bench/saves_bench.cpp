// One check point's worth of saves (hero, companion, game, control panel, level): the time the main
// loop spends on them, and the time until all five files are on disk.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/scene_data.h"
#include "game/persistence/companion_save_load_manager.h"
#include "game/persistence/control_activators_panel_save_load_manager.h"
#include "game/persistence/drag_puzzle_save_load_manager.h"
#include "game/persistence/gate_save_load_manager.h"
#include "game/persistence/hero_save_load_manager.h"
#include "game/persistence/save_system.h"

namespace {

namespace fs = std::filesystem;
using beehive::SaveSystem;
using beehive::SaveType;
using Clock = std::chrono::steady_clock;

constexpr SaveType kCheckPoint[] = {SaveType::Hero, SaveType::Companion, SaveType::Game,
                                    SaveType::ControlActivatorsPanel, SaveType::BeehiveBeginningLvl};

struct Scene {
  eng::World world;
  fs::path dir;

  Scene() {
    eng::log::SetConsoleLevel(eng::LogLevel::Error);
    std::string pattern = (fs::temp_directory_path() / "beehive-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    SaveSystem::SetPersistentDataPath(dir.string());
    auto add = [&](auto* tag, const char* name) {
      using T = std::remove_pointer_t<decltype(tag)>;
      return world.CreateObject(name)->AddBehaviour<T>();
    };
    add(static_cast<beehive::HeroSaveLoadManager*>(nullptr), "Hero")->record.Position = {10, 3, 0};
    add(static_cast<beehive::CompanionSaveLoadManager*>(nullptr), "Companion")->record.companionName = "Bee";
    add(static_cast<beehive::ControlActivatorsPanelSaveLoadManager*>(nullptr), "Panel");
    add(static_cast<beehive::DragPuzzleSaveLoadManager*>(nullptr), "Drag");
    add(static_cast<beehive::GateSaveLoadManager*>(nullptr), "Gate");
    auto* gm = world.CreateObject("GM")->AddBehaviour<beehive::GameManager>();
    gm->SetEnabled(false);
    auto* sd = world.CreateObject("SceneData")->AddBehaviour<beehive::SceneData>();
    sd->SetEnabled(false);
    sd->Data.UniqueName = "lvl_beehiveBeginningLvl";
    gm->sceneData = sd;
  }
  ~Scene() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::vector<eng::Task<>> Start() {
    std::vector<eng::Task<>> tasks;
    for (SaveType t : kCheckPoint) tasks.push_back(SaveSystem::SaveAsync(t));
    return tasks;
  }
  static bool AllDone(const std::vector<eng::Task<>>& tasks) {
    for (const auto& t : tasks)
      if (!t.IsDone()) return false;
    return true;
  }
};

// Main-loop time: the five save calls plus every frame until they are done, with the frames spaced
// as at 60 frames a second (the spacing itself is not counted).
void BM_CheckPointSaves_MainLoopTime(benchmark::State& state) {
  Scene s;
  double startSum = 0, frameCount = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    auto tasks = s.Start();
    double busy = std::chrono::duration<double>(Clock::now() - t0).count();
    const double start = busy;
    int frames = 0;
    while (!Scene::AllDone(tasks)) {
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      auto f0 = Clock::now();
      s.world.Step(1.f / 60);
      busy += std::chrono::duration<double>(Clock::now() - f0).count();
    }
    state.SetIterationTime(busy);
    startSum += start;
    frameCount += frames;
  }
  state.counters["start_us"] = benchmark::Counter(startSum * 1e6 / static_cast<double>(state.iterations()));
  state.counters["frames"] = benchmark::Counter(frameCount / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CheckPointSaves_MainLoopTime)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(40);

// Until on disk: from the first save call until the worker has flushed the last of the five files.
void BM_CheckPointSaves_UntilOnDisk(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    auto tasks = s.Start();
    while (!Scene::AllDone(tasks)) s.world.Step(1.f / 60);
  }
}
BENCHMARK(BM_CheckPointSaves_UntilOnDisk)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
