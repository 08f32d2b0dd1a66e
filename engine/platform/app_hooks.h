#pragma once
// Start-up hooks the game registers: one set runs before the first scene load, one right after it.
#include <functional>

namespace eng {

class World;

class AppHooks {
 public:
  using Hook = std::function<void(World&)>;
  // Safe from static initialisers. Returns an id for Remove.
  static int AddBeforeFirstSceneLoad(Hook fn);
  static int AddAfterFirstSceneLoad(Hook fn);
  static void Remove(int id);
  // Called by the app, in registration order.
  static void RunBeforeFirstSceneLoad(World& w);
  static void RunAfterFirstSceneLoad(World& w);
};

}  // namespace eng
