/*
 * Keeps the game's start-up hooks in one list, tagged by phase, and runs one phase at a time.
 */
#include "engine/platform/app_hooks.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {
struct Entry {
  int id;
  bool before;
  AppHooks::Hook fn;
};
// Built on first use, so static initialisers in other source files can register whatever the
// initialisation order.
std::vector<Entry>& Hooks() {
  static std::vector<Entry> v;
  return v;
}
int g_nextId = 1;

void Run(World& w, bool before) {
  // A hook may add or remove hooks; run what was registered when the phase began.
  auto copy = Hooks();
  // Working on the copy, a hook removed during the phase still runs, and an added one waits for a
  // later run.
  for (auto& e : copy)
    if (e.before == before && e.fn) e.fn(w);
}
}  // namespace

int AppHooks::AddBeforeFirstSceneLoad(Hook fn) {
  Hooks().push_back({g_nextId, true, std::move(fn)});
  return g_nextId++;
}
int AppHooks::AddAfterFirstSceneLoad(Hook fn) {
  Hooks().push_back({g_nextId, false, std::move(fn)});
  return g_nextId++;
}
void AppHooks::Remove(int id) {
  auto& v = Hooks();
  v.erase(std::remove_if(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; }), v.end());
}
void AppHooks::RunBeforeFirstSceneLoad(World& w) { Run(w, true); }
void AppHooks::RunAfterFirstSceneLoad(World& w) { Run(w, false); }

}  // namespace eng
