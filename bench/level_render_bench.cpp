// Drawing the beehive beginning level (and its background scene) with SDL's software renderer at
// 1280x720 while the hero walks back and forth and the camera follows; the game is played through the
// menu into the level first, as in the level frame benchmark. Reports p50 and p99 of the
// draw alone; "offscreen" adds nine far-away copies of every sprite of the level (ten times the
// off-screen objects), which culling should make nearly free.
//
//   cmake --build build --target bench_level_render_bench && ./build/bench_level_render_bench
#include <SDL.h>
#include <benchmark/benchmark.h>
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

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"
#include "game/core/game_events.h"
#include "game/core/flow/game_start_up.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/hero/hero_state_manager.h"

// Heap allocations, counted around the draw.
static std::atomic<long long> g_allocs{0};
void* operator new(std::size_t n) {
  ++g_allocs;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kW = 1280, kH = 720;
constexpr int kFrames = 900;

std::string ContentDir() { return BEEHIVE_CONTENT_DIR; }

// Sends the idle hero to the other end of the walk.
struct Walker {
  bool right = true;
  int walks = 0;
  void Tick() {
    beehive::LevelSceneManager* level = beehive::LevelSceneManager::instance();
    eng::Object* hero = level ? level->heroObject.get() : nullptr;
    auto* state = hero ? hero->GetBehaviour<beehive::HeroStateManager>() : nullptr;
    if (!state || state->isMoving || state->StateName() != "HeroIdle") return;
    right = !right;
    if (beehive::GameEvents* hub = beehive::GameEvents::current())
      hub->HeroMoves(eng::Vec3{right ? 9.0f : 4.0f, -2.5f, 0});
    ++walks;
  }
};

// The game as `beehive --headless` runs it, played through the menu into the beginning level as a player
// does (skip the intro, the chapter's play button), up to the idle hero.
class LevelRun {
 public:
  explicit LevelRun(const fs::path& data) : app_(Options(data)) {
    beehive::GameStartUp::Install();
    if (!app_.Start()) {
      error_ = app_.error();
      return;
    }
    if (!TapUi("UI:UI/HUD/Bottom/BtnSkip", 200000) || !Frames(30) ||
        !TapUi("UI:UI/Popups/ChapterWaxmoorPopup/BtnPlay", 200000))
      error_ = "the menu never offered the chapter";
    else if (!Until(HeroIdle, 200000))
      error_ = "the level never became playable";
  }
  ~LevelRun() { app_.Finish(); }
  const std::string& error() const { return error_; }
  eng::App& app() { return app_; }
  eng::World& world() { return *app_.world(); }

 private:
  static bool HeroIdle() {
    beehive::LevelSceneManager* level = beehive::LevelSceneManager::instance();
    eng::Object* hero = level ? level->heroObject.get() : nullptr;
    auto* s = hero && hero->activeInHierarchy() ? hero->GetBehaviour<beehive::HeroStateManager>() : nullptr;
    return level && level->IsLevelReady() && s && s->StateName() == "HeroIdle";
  }
  static eng::AppOptions Options(const fs::path& data) {
    eng::AppOptions o;
    o.headless = true;
    o.content = ContentDir();
    o.dataDir = data.string();
    o.seconds = 1e6;
    return o;
  }
  bool Frames(int n) {
    for (int i = 0; i < n; ++i)
      if (!app_.StepFrame()) return false;
    return true;
  }
  template <class F>
  bool Until(F&& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      if (!app_.StepFrame()) return false;
    }
    return pred();
  }
  eng::Vec2 ScreenPointOfUi(const std::string& path) {
    eng::Object* o = world().FindObject(path);
    if (!o || !o->activeInHierarchy()) return {-1, -1};
    for (const eng::UiElement& e : eng::CollectUi(world(), eng::Camera::ScreenWidth(), eng::Camera::ScreenHeight()))
      if (e.graphic && &e.graphic->object() == o) return e.toScreen.Apply(e.rect.center());
    return {-1, -1};
  }
  bool TapUi(const std::string& path, int maxFrames) {
    eng::Vec2 at{-1, -1};
    if (!Until([&] { return (at = ScreenPointOfUi(path)).x >= 0; }, maxFrames)) return false;
    app_.input().TouchDown(0, at);
    if (!Frames(3)) return false;
    app_.input().TouchUp(0, at);
    return Frames(1);
  }

  eng::App app_;
  std::string error_;
};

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
  eng::log::SetConsoleLevel(eng::LogLevel::Error);
  eng::log::Capture quiet;
  fs::path data = fs::temp_directory_path() / ("beehive_bench_draw_" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  auto run = std::make_unique<LevelRun>(data);
  if (!run->error().empty()) {
    state.SkipWithError(run->error().c_str());
    return;
  }
  eng::World* world = &run->world();
  int extra = state.range(0) ? AddOffscreenCopies(*world) : 0;

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  auto drawer = std::make_unique<eng::RenderSystem>();
  drawer->SetTarget(renderer, kW, kH);
  Walker walker;
  std::vector<double> ms;
  ms.reserve(kFrames);
  long long allocs = 0;
  for (auto _ : state) {
    walker.Tick();
    run->app().StepFrame();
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
  run.reset();
  fs::remove_all(data);
}
BENCHMARK(BM_LevelDraw)->ArgName("offscreen")->Arg(0)->Arg(1)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
