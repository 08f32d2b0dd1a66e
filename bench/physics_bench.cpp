// Steps the same world of falling, stacking boxes through raw Box2D and through our physics layer.
// Both run a fixed number of steps from the same start, so they simulate the same states.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"

namespace {

// Given to Iterations below, so one benchmark iteration is one physics step and the reported time
// is per step.
constexpr int kSteps = 300;
constexpr float kDt = 0.02f;
constexpr int kColumns = 100;

template <class F>
void ForEachBox(int n, F&& place) {
  // Centres are 1.5 apart across and 1.2 apart up, so unit boxes start separated and fall into
  // contact. Box 0 is at (-75, 1), box 99 at (73.5, 1), and box 100 opens the second row at (-75,
  // 2.2).
  for (int i = 0; i < n; ++i) place(((i % kColumns) - kColumns / 2) * 1.5f, 1.0f + (i / kColumns) * 1.2f);
}

void BM_RawBox2D(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  b2World w(b2Vec2(0, -9.81f));
  b2BodyDef gd;
  gd.position.Set(0, -0.5f);
  b2PolygonShape gs;
  // SetAsBox takes half extents, so this is 200 by 1 with its top at y = 0; the engine version
  // gives the same ground as a full size.
  gs.SetAsBox(kColumns, 0.5f);
  w.CreateBody(&gd)->CreateFixture(&gs, 0);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  ForEachBox(n, [&](float x, float y) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    d.position.Set(x, y);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 1;
    fd.friction = 0.4f;
    w.CreateBody(&d)->CreateFixture(&fd);
  });
  for (auto _ : state) w.Step(kDt, 8, 3);
  // Read after the loop, so it describes the final state. Box2D also counts pairs whose enlarged
  // bounds overlap without touching.
  state.counters["contacts"] = static_cast<double>(w.GetContactCount());
}

void BM_EngineLayer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  eng::log::SetConsoleLevel(eng::LogLevel::Error);
  eng::World world;
  eng::PhysicsSystem& physics = eng::PhysicsSystem::Ensure(world);
  eng::Object* ground = world.CreateObject("Ground");
  ground->SetPosition({0, -0.5f});
  ground->AddBehaviour<eng::BoxCollider2D>()->size = {2.f * kColumns, 1};
  ForEachBox(n, [&](float x, float y) {
    eng::Object* o = world.CreateObject("Box");
    o->SetPosition({x, y});
    o->AddBehaviour<eng::Rigidbody2D>();
    o->AddBehaviour<eng::BoxCollider2D>();
  });
  // Called before the timed loop, so its cost stays out of the measured steps.
  physics.SyncTransforms();
  for (auto _ : state) world.Step(kDt);  // one frame, one fixed step
  state.counters["pairs"] = static_cast<double>(physics.contactPairCount());
}

}  // namespace

BENCHMARK(BM_RawBox2D)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineLayer)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
