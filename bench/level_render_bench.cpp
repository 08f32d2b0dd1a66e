// Drawing a level (and its background scene) with SDL's software renderer at 1280x720 while the hero
// walks back and forth and the camera follows: each of the four levels, and the main menu. Reports p50 and p99 of the
// draw alone; "offscreen" adds nine far-away copies of every sprite of the level (ten times the
// off-screen objects), which culling should make nearly free.
//
//   cmake --build build --target bench_level_render_bench && ./build/bench_level_render_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/bench_level.h"
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/content.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_events.h"
#include "game/core/flow/initializer.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/hero/hero_state_manager.h"
#include "game/persistence/save_system.h"

// Heap allocations, counted around the draw.
static std::atomic<long long> g_allocs{0};
void* operator new(std::size_t n) {
  ++g_allocs;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The replaced new above allocates with malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kW = 1280, kH = 720;
constexpr int kFrames = 900;

// The shipped content, found the way the game finds it (beside the program or in the source tree).
std::string ContentDir() { return eng::FindContentDir("", "/proc/self/exe"); }

using bench::Walker;

void CopySprite(const eng::SpriteRenderer& s, eng::SpriteRenderer& d) {
  d.sortingLayerName = s.sortingLayerName;
  d.sortingOrder = s.sortingOrder;
  d.shape = s.shape;
  d.sprite = s.sprite;
  d.color = s.color;
  d.size = s.size;
  d.drawMode = s.drawMode;
  d.tileSize = s.tileSize;
  d.cornerRadius = s.cornerRadius;
  d.points = s.points;
  d.outlineColor = s.outlineColor;
  d.outlineWidth = s.outlineWidth;
  d.gradient = s.gradient;
  d.gradientColor = s.gradientColor;
}

// Nine copies of every sprite, 400 units and more below the level: never in view.
int AddOffscreenCopies(eng::World& world) {
  std::vector<std::pair<eng::Object*, eng::SpriteRenderer*>> sprites;
  for (eng::Object* o : world.AllObjects())
    for (eng::SpriteRenderer* s : o->GetBehaviours<eng::SpriteRenderer>()) sprites.push_back({o, s});
  int added = 0;
  for (int k = 1; k <= 9; ++k)
    for (auto [o, s] : sprites) {
      eng::Object* c = world.CreateObject(o->name + "_far");
      c->SetPosition(o->position() + eng::Vec3{0, -400.f * k, 0});
      c->SetRotation(o->rotation());
      c->SetLocalScale(o->lossyScale());
      CopySprite(*s, *c->AddBehaviour<eng::SpriteRenderer>());
      ++added;
    }
  return added;
}

void BM_LevelDraw(benchmark::State& state) {
  eng::log::Capture quiet;
  fs::path data = fs::temp_directory_path() / ("beehive_bench_draw_" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  beehive::SaveSystem::SetPersistentDataPath(data.string());
  auto content = std::make_shared<eng::Content>();
  std::vector<std::string> errors;
  content->Load(ContentDir(), errors);
  auto world = std::make_unique<eng::World>(content);
  world->AddSystem<eng::AudioSystem>(eng::AudioOutput::Offline);
  // In the loop without a target (no drawing inside Step); the draw is timed on its own below.
  world->AddSystem<eng::RenderSystem>();
  beehive::Initializer::SetupSceneListener(*world);
  static const char* const kLevels[] = {"", "lvl_beehiveBeginningLvl", "lvl_beehiveShaftConveyorLvl",
                                        "lvl_beehiveSubLvl", "lvl_beehiveFinish"};
  const std::string level = kLevels[state.range(1)];
  if (!level.empty()) bench::ContinueIn(data, level);
  if (level == "lvl_beehiveFinish") bench::ArriveInTheFinish(data);
  if (level == "lvl_beehiveSubLvl") bench::ArriveInTheSubLevel(data);
  world->LoadScene("Startup");
  // Start-up and the level's fade-in; or, for a new game, the main menu with the intro playing.
  world->StepSeconds(state.range(1) ? 8.0f : 9.5f, kDt);
  int extra = state.range(0) ? AddOffscreenCopies(*world) : 0;

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  auto drawer = std::make_unique<eng::RenderSystem>();
  drawer->SetTarget(renderer, kW, kH);
  Walker walker;
  // A stretch of floor near each level's spawn (the shaft's stops short of Roved's jar).
  if (level == "lvl_beehiveShaftConveyorLvl") walker.left = 3.0f, walker.right_x = 8.0f, walker.y = -2.0f;
  if (level == "lvl_beehiveSubLvl") walker.left = -2.0f, walker.right_x = 2.0f, walker.y = -2.0f;
  if (level == "lvl_beehiveFinish") walker.left = -1.5f, walker.right_x = 2.5f, walker.y = -2.3f;
  std::vector<double> ms;
  ms.reserve(kFrames);
  long long allocs = 0;
  for (auto _ : state) {
    walker.Tick();
    world->Step(kDt);
    long long a0 = g_allocs;
    auto t0 = std::chrono::steady_clock::now();
    drawer->DrawFrame(*world);
    drawer->EndFrame(*world);
    allocs += g_allocs - a0;
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  auto pct = [&](double p) { return ms.empty() ? 0 : ms[std::min(ms.size() - 1, static_cast<size_t>(p * ms.size()))]; };
  state.counters["p50_ms"] = pct(0.50);
  state.counters["p99_ms"] = pct(0.99);
  state.counters["max_ms"] = ms.empty() ? 0 : ms.back();
  state.counters["walks"] = walker.walks;
  state.counters["allocs_per_frame"] = ms.empty() ? 0 : static_cast<double>(allocs) / static_cast<double>(ms.size());
  state.counters["extra_sprites"] = extra;
  state.counters["renderers"] = static_cast<double>(drawer->lastDrawList().size());
  // Present only with the caching render system; the first build of this benchmark had none.
  const auto& cs = drawer->cacheStats();
  state.counters["layers"] = cs.layers;
  state.counters["in_layers"] = cs.cached;
  state.counters["direct"] = cs.direct;
  state.counters["culled"] = cs.culled;
  state.counters["layer_renders"] = static_cast<double>(cs.layerRenders);
  state.counters["shape_images"] = static_cast<double>(drawer->resources().shapes().size());
  state.counters["order_builds"] = static_cast<double>(cs.orderBuilds);
  drawer->SetTarget(nullptr, 0, 0);
  drawer.reset();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  world->Quit();
  world.reset();
  fs::remove_all(data);
}
// level 1-4: the beginning, the shaft, the sub-level and the finish (each a continued game); level 0: the
// main menu of a new game, intro playing.
BENCHMARK(BM_LevelDraw)
    ->ArgNames({"offscreen", "level"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 2})
    ->Args({0, 3})
    ->Args({0, 4})
    ->Args({0, 0})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
