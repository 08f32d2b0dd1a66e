// The start of the game up to the beehive beginning level and 3 s of play, frame by frame (every frame
// and physics callback, no drawing): the costliest frame, and the cost of the level's first frames,
// where its scene manager starts the level's music. Arg 1 is the deterministic (headless) mode of
// background jobs, with frames back to back as in a headless run; 0 a player's window, with frames
// paced at 60 a second (the waiting between them is not counted).
//
//   cmake --build build --target bench_level_start_bench && cd build && ./bench_level_start_bench
// (from the build folder: the content folder is found relative to it)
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

#include "engine/audio/audio_system.h"
#include "engine/core/content.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tasks/scheduler.h"
#include "game/core/flow/initializer.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/persistence/save_system.h"

namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 60.0f;

std::string ContentDir() { return (fs::path(__FILE__).parent_path().parent_path() / "content").string(); }

void BM_LevelStart(benchmark::State& state) {
  eng::log::Capture quiet;
  fs::path data = fs::temp_directory_path() / ("beehive_bench_start_" + std::to_string(::getpid()));
  auto content = std::make_shared<eng::Content>();
  std::vector<std::string> errors;
  content->Load(ContentDir(), errors);
  double worst = 0, worstFirst = 0, sumFirst = 0;
  long long worstAt = 0, levelAt = 0;
  for (auto _ : state) {
    fs::remove_all(data);
    fs::create_directories(data);
    beehive::SaveSystem::SetPersistentDataPath(data.string());
    auto world = std::make_unique<eng::World>(content);
    eng::tasks::Install(*world).deterministicJobs = state.range(0) != 0;
    world->AddSystem<eng::AudioSystem>(eng::AudioOutput::Offline);  // a fresh clip cache every time
    beehive::Initializer::SetupSceneListener(*world);
    bench::ContinueIn(data, "lvl_beehiveBeginningLvl");
    world->LoadScene("Startup");
    int levelFrames = -1;  // frames since the level's scene manager appeared
    const bool paced = state.range(0) == 0;
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < 60 * 8 && levelFrames < 180; ++i) {
      if (paced) {
        state.PauseTiming();
        std::this_thread::sleep_until(begin + std::chrono::microseconds(16667LL * i));
        state.ResumeTiming();
      }
      auto t0 = std::chrono::steady_clock::now();
      world->Step(kDt);
      double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (levelFrames < 0 && beehive::LevelSceneManager::instance()) levelAt = i, levelFrames = 0;
      if (levelFrames >= 0 && levelFrames < 10) {
        worstFirst = std::max(worstFirst, t);
        sumFirst += t;
      }
      if (levelFrames >= 0) ++levelFrames;
      if (t > worst) worst = t, worstAt = i;
    }
    state.PauseTiming();
    world->Quit();
    world.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["worst_frame_ms"] = worst * 1e3;
  state.counters["worst_frame_at"] = static_cast<double>(worstAt);
  state.counters["level_at"] = static_cast<double>(levelAt);
  state.counters["level_first10_worst_ms"] = worstFirst * 1e3;
  state.counters["level_first10_mean_ms"] = sumFirst * 1e3 / (10 * n);
  fs::remove_all(data);
}
BENCHMARK(BM_LevelStart)->Arg(1)->ArgName("deterministic")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LevelStart)->Arg(0)->ArgName("deterministic")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
