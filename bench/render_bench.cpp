// Cost of one frame of 1,000 sprites drawn by the software renderer at 1280x720.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr int kW = 1280, kH = 720;

// Member order matters: the renderer's initializer uses the surface, and the system's uses the
// world.
struct Scene {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  eng::World world;
  eng::RenderSystem* system = world.AddSystem<eng::RenderSystem>();

  explicit Scene(eng::ShapeKind kind, bool outline) {
    system->SetTarget(renderer, kW, kH);
    eng::Object* cam = world.CreateObject("Cam");
    cam->AddBehaviour<eng::Camera>()->orthographicSize = 10;
    for (int i = 0; i < 1000; ++i) {
      eng::Object* o = world.CreateObject("S" + std::to_string(i));
      // Forty columns by 25 rows, from (-17, -9) to about (16.9, 9). Columns are 0.87 apart for a
      // width of 0.8, but rows are 0.75 apart for a height of 0.9, so vertical neighbours overlap.
      o->SetPosition({-17.f + (i % 40) * 0.87f, -9.f + (i / 40) * 0.75f});
      auto* s = o->AddBehaviour<eng::SpriteRenderer>();
      s->shape = kind;
      s->size = {0.8f, 0.9f};
      s->color = {0.94f, 0.69f, 0.19f, 1};
      // Cycles through 0 to 6, so draw order differs from creation order and the sort has work to
      // do.
      s->sortingOrder = i % 7;
      if (outline) {
        s->gradient = true;
        s->gradientColor = {0.66f, 0.35f, 0.07f, 1};
        s->outlineColor = {0.35f, 0.23f, 0.1f, 0.85f};
        s->outlineWidth = 0.05f;
      }
    }
  }
  ~Scene() {
    // The world is destroyed only after this body ends, so the system must let go of the renderer
    // before it is freed.
    system->SetTarget(nullptr, 0, 0);
    // The software renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

void BM_Frame(benchmark::State& state) {
  Scene scene(static_cast<eng::ShapeKind>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) scene.system->DrawFrame(scene.world);
  state.counters["triangles"] = scene.system->lastStats().triangles;
  // Each frame counts as 1000 items, which makes the items rate sprites per second.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame)
    ->ArgNames({"shape", "styled"})
    ->Args({static_cast<int>(eng::ShapeKind::Rectangle), 0})
    ->Args({static_cast<int>(eng::ShapeKind::Hexagon), 1})
    ->Args({static_cast<int>(eng::ShapeKind::Circle), 0})
    ->Args({static_cast<int>(eng::ShapeKind::RoundedRectangle), 1})
    ->Unit(benchmark::kMillisecond);

// Sorting alone, without pixels.
void BM_DrawOrder(benchmark::State& state) {
  Scene scene(eng::ShapeKind::Rectangle, false);
  // Keeps the compiler from dropping the sort because its result is unused.
  for (auto _ : state) benchmark::DoNotOptimize(eng::BuildDrawOrder(scene.world));
}
BENCHMARK(BM_DrawOrder)->Unit(benchmark::kMicrosecond);

}  // namespace
