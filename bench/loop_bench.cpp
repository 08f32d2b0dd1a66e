// Per-frame cost of World::Step: behaviours that do nothing, behaviours with an empty Update, and a
// typical mix (some Update, some FixedUpdate, a few sequences and tweens running).
//
//   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build build --target bench_loop_bench
//   ./build/bench_loop_bench
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/tasks/tasks.h"
#include "engine/tween/tweens.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;  // about one physics step (0.02 s) every 1.2 frames
}

// Overrides no loop callback: the loop never calls it.
class BenchIdle : public eng::Behaviour {
  ENG_BEHAVIOUR(BenchIdle)
};
ENG_REGISTER(BenchIdle)

// An Update that does nothing: the cost of the call itself.
class BenchEmptyUpdate : public eng::Behaviour {
  ENG_BEHAVIOUR(BenchEmptyUpdate)
 public:
  void Update() override {}
};
ENG_REGISTER(BenchEmptyUpdate)

// A little work per frame, as game behaviours do.
class BenchMover : public eng::Behaviour {
  ENG_BEHAVIOUR(BenchMover)
 public:
  float speed = 0.5f;
  void Update() override {
    eng::Vec3 p = object().localPosition();
    p.x += speed * world().time.deltaTime;
    if (p.x > 10 || p.x < -10) speed = -speed;
    object().SetLocalPosition(p);
  }
};
ENG_REGISTER(BenchMover)

class BenchPhysicsStep : public eng::Behaviour {
  ENG_BEHAVIOUR(BenchPhysicsStep)
 public:
  float v = 0;
  void FixedUpdate() override { v += 9.81f * world().time.deltaTime; }
};
ENG_REGISTER(BenchPhysicsStep)

// Runs a timed sequence forever: a pulse each 0.25 s and a per-frame loop.
class BenchSequencer : public eng::Behaviour {
  ENG_BEHAVIOUR(BenchSequencer)
 public:
  eng::SequenceHandle pulse, frames;
  int beats = 0;
  void Start() override {
    pulse.Start(this, Pulse());
    frames.Start(this, EveryFrame());
  }
  eng::Sequence Pulse() {
    for (;;) {
      co_await eng::WaitSeconds(0.25f);
      ++beats;
    }
  }
  eng::Sequence EveryFrame() {
    for (;;) {
      co_await eng::NextFrame();
      ++beats;
    }
  }
};
ENG_REGISTER(BenchSequencer)

namespace {

template <class T>
void Fill(eng::World& w, int n) {
  for (int i = 0; i < n; ++i) w.CreateObject("O" + std::to_string(i))->AddBehaviour<T>();
}

void Run(benchmark::State& state, eng::World& w, int n) {
  w.StepFrames(3, kDt);  // first frames (Start) out of the measurement
  for (auto _ : state) w.Step(kDt);
  state.SetItemsProcessed(state.iterations() * n);  // behaviours per second
  state.counters["behaviours"] = n;
}

void BM_Step_IdleBehaviours(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  eng::World w;
  Fill<BenchIdle>(w, n);
  Run(state, w, n);
}
BENCHMARK(BM_Step_IdleBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Step_EmptyUpdates(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  eng::World w;
  Fill<BenchEmptyUpdate>(w, n);
  Run(state, w, n);
}
BENCHMARK(BM_Step_EmptyUpdates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Per 100 behaviours: 50 idle, 30 moving in Update, 18 with FixedUpdate, 1 running two sequences,
// and 1 object with a looping tween.
void BM_Step_TypicalMix(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  eng::World w;
  for (int i = 0; i < n; ++i) {
    eng::Object* o = w.CreateObject("O" + std::to_string(i));
    int k = i % 100;
    if (k < 50) o->AddBehaviour<BenchIdle>();
    else if (k < 80) o->AddBehaviour<BenchMover>();
    else if (k < 98) o->AddBehaviour<BenchPhysicsStep>();
    else if (k == 98) o->AddBehaviour<BenchSequencer>();
    else {
      o->AddBehaviour<BenchIdle>();
      eng::tween::MoveLocal(*o, {3, 2, 0}, 1.5f).SetEase(eng::Ease::InOutQuad).SetLoops(-1, eng::LoopType::Yoyo);
    }
  }
  Run(state, w, n);
  state.counters["sequences"] = static_cast<double>(eng::tasks::Get(w).RunningCount());
  state.counters["tweens"] = static_cast<double>(eng::tween::Get(w).ActiveCount());
}
BENCHMARK(BM_Step_TypicalMix)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
