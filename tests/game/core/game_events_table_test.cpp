// Every event of the hub: its raise operation reaches its own list, and only that one, with the
// arguments unchanged; unsubscribing stops it.
#include <gtest/gtest.h>

#include <string>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <type_traits>
#include <vector>

#include "engine/core/world.h"
#include "game/core/game_events.h"

using beehive::GameEvents;

namespace {

// Distinct, non-default argument values, so a dropped or reordered argument shows.
template <class T>
std::decay_t<T> Sample(int n) {
  using V = std::decay_t<T>;
  // The position picks the value: Sample<int>(0) is 100, Sample<bool>(1) is false, and a pointer
  // at position 2 becomes 0x1020, which is compared but not followed here. The last branch only
  // compiles for types an integer can be cast to, so a new value type needs its own branch above
  // it.
  if constexpr (std::is_same_v<V, int>) return 100 + n;
  else if constexpr (std::is_same_v<V, bool>) return n % 2 == 0;
  else if constexpr (std::is_same_v<V, std::string>) return "s" + std::to_string(n);
  else if constexpr (std::is_same_v<V, eng::Vec3>) return eng::Vec3{static_cast<float>(n), 0.5f, -1.f};
  else return reinterpret_cast<V>(static_cast<std::uintptr_t>(0x1000 + 16 * n));
}

template <class... A>
struct Probe {
  // Decayed types make these copies, so they can still be compared after the raise has returned.
  std::vector<std::tuple<std::decay_t<A>...>> calls;
  void On(A... a) { calls.emplace_back(a...); }
};

template <class... A, std::size_t... I>
std::tuple<std::decay_t<A>...> SamplesAt(std::index_sequence<I...>) {
  return std::tuple<std::decay_t<A>...>{Sample<A>(static_cast<int>(I))...};
}
template <class... A>
std::tuple<std::decay_t<A>...> Samples() {
  return SamplesAt<A...>(std::index_sequence_for<A...>{});
}

struct Tally {
  int events = 0;
  std::vector<std::string> wrong;  // events whose raise did not reach exactly their own list
};

TEST(GameEventsTable, EveryRaiseReachesOnlyItsOwnList) {
  eng::World w;
  GameEvents* hub = GameEvents::current();
  ASSERT_NE(hub, nullptr);
  Tally tally;
  // Each probe has its own type, so the counts are read through type-erased lambdas. The probe_
  // variables stay in function scope because the second expansion of the list uses them again.
  std::vector<std::function<std::size_t()>> heardCounts;

  // One probe per event, all subscribed before anything is raised.
#define GAME_EVENT(list, raise, ...)                                     \
  auto probe_##list = std::make_shared<Probe<__VA_ARGS__>>();            \
  hub->list.Subscribe(probe_##list.get(), &Probe<__VA_ARGS__>::On);      \
  heardCounts.push_back([p = probe_##list] { return p->calls.size(); });
// Guarded events need no special case, since their sample pointers and strings are never null.
#define GAME_EVENT_GUARDED GAME_EVENT
#include "game/core/game_events_list.h"
#undef GAME_EVENT
#undef GAME_EVENT_GUARDED
  // Adding or removing an event in the list means changing this number and the one at the end.
  ASSERT_EQ(heardCounts.size(), 60u);

  auto total = [&] {
    std::size_t n = 0;
    for (auto& c : heardCounts) n += c();
    return n;
  };

// A raise that also reached a second list would lift the total by 2, and one that reached the
// wrong list would leave its own probe empty; either way the event's name is noted. The second
// raise, after unsubscribing, must leave the probe's count at 1.
#define GAME_EVENT(list, raise, ...)                                                     \
  {                                                                                      \
    ++tally.events;                                                                      \
    const std::size_t before = total();                                                  \
    auto args = Samples<__VA_ARGS__>();                                                  \
    std::apply([&](auto&... a) { hub->raise(a...); }, args);                             \
    if (total() != before + 1 || probe_##list->calls.size() != 1 ||                      \
        probe_##list->calls.back() != args)                                              \
      tally.wrong.push_back(#list);                                                      \
    hub->list.Unsubscribe(probe_##list.get(), &Probe<__VA_ARGS__>::On);                  \
    std::apply([&](auto&... a) { hub->raise(a...); }, args);                             \
    if (probe_##list->calls.size() != 1) tally.wrong.push_back(std::string(#list) + " after unsubscribe"); \
  }
#define GAME_EVENT_GUARDED GAME_EVENT
#include "game/core/game_events_list.h"
#undef GAME_EVENT
#undef GAME_EVENT_GUARDED

  EXPECT_EQ(tally.events, 60);
  // The message is only evaluated on failure, so front() is not called on an empty vector.
  EXPECT_TRUE(tally.wrong.empty()) << tally.wrong.front();
}

}  // namespace
