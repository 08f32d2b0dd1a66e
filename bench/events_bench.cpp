// A signal raised to ten handlers, next to the same ten calls made directly through std::function.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"

namespace {

struct Listener {
  long long sum = 0;
  void On(int id) { sum += id; }
};

// An engine object listener: each call first checks that the listener has not ended.
struct LiveListener : eng::Lifetime {
  long long sum = 0;
  void On(int id) { sum += id; }
};

// The listener type is the parameter, so the timed loop is identical for both and a gap between
// their results comes from what the signal does per listener.
template <class L>
void RaiseTen(benchmark::State& state) {
  // Sized once and never grown: the signal is given pointers to these elements, which a
  // reallocation would leave dangling.
  std::vector<L> listeners(10);
  eng::Signal<int> ev;
  for (auto& l : listeners) ev.Subscribe(&l, &L::On);
  int id = 0;
  for (auto _ : state) {
    // The id changes each pass, so sums depend on every raise: after three passes each listener
    // holds 1 + 2 + 3 = 6.
    ev.Raise(++id);
    // Makes the compiler treat memory as read here, so the additions can't be merged across
    // passes.
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners[9].sum);
}

void BM_EventRaiseTenHandlers(benchmark::State& state) { RaiseTen<Listener>(state); }
BENCHMARK(BM_EventRaiseTenHandlers);

void BM_EventRaiseTenObjectHandlers(benchmark::State& state) { RaiseTen<LiveListener>(state); }
BENCHMARK(BM_EventRaiseTenObjectHandlers);

void BM_EventRaiseTenCallables(benchmark::State& state) {
  std::vector<Listener> listeners(10);
  eng::Signal<int> ev;
  // Captures the element by reference, so the handler adds to the listener in the vector.
  for (auto& l : listeners) ev.Subscribe([&l](int id) { l.On(id); });
  int id = 0;
  for (auto _ : state) {
    ev.Raise(++id);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners[9].sum);
}
BENCHMARK(BM_EventRaiseTenCallables);

void BM_TenStdFunctionCalls(benchmark::State& state) {
  std::vector<Listener> listeners(10);
  std::vector<std::function<void(int)>> calls;
  // The same lambdas as in the callable benchmark but without a signal, so the difference between
  // the two is the signal's own cost.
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
