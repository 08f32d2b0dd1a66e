// A hub event raised to ten handlers, next to the same ten calls made directly through std::function.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "game/core/game_event.h"

namespace {

struct Listener {
  long long sum = 0;
  void On(int id) { sum += id; }
};

void BM_EventRaiseTenHandlers(benchmark::State& state) {
  std::vector<Listener> listeners(10);
  beehive::GameEvent<int> ev;
  for (auto& l : listeners) ev.Subscribe(&l, &Listener::On);
  int id = 0;
  for (auto _ : state) {
    ev.Raise(++id);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners[9].sum);
}
BENCHMARK(BM_EventRaiseTenHandlers);

void BM_TenStdFunctionCalls(benchmark::State& state) {
  std::vector<Listener> listeners(10);
  std::vector<std::function<void(int)>> calls;
  for (auto& l : listeners) calls.emplace_back([&l](int id) { l.On(id); });
  int id = 0;
  for (auto _ : state) {
    ++id;
    for (auto& f : calls) f(id);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners[9].sum);
}
BENCHMARK(BM_TenStdFunctionCalls);

}  // namespace
