/*
 * Hands the engine one callback to run before the first scene load and one after it, so saves have
 * their folder and scene loads have a listener by the time the first scene arrives.
 */
#include "game/core/flow/game_start_up.h"

#include "engine/platform/app_hooks.h"
#include "engine/platform/run_env.h"
#include "game/core/flow/initializer.h"
#include "game/core/flow/transparency_sort_graphics_helper.h"
#include "game/persistence/save_system.h"

namespace beehive {

void GameStartUp::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  eng::AppHooks::AddBeforeFirstSceneLoad(&GameStartUp::BeforeFirstSceneLoad);
  eng::AppHooks::AddAfterFirstSceneLoad(&GameStartUp::AfterFirstSceneLoad);
}

void GameStartUp::BeforeFirstSceneLoad(eng::World& world) {
  // The app has settled the data folder (--data-dir or the per-user default) by now.
  if (!eng::DataDir().empty()) SaveSystem::SetPersistentDataPath(eng::DataDir());
  // Subscribed before the first load; otherwise that scene's request for the bundle would pass
  // unseen.
  Initializer::SetupSceneListener(world);
}

void GameStartUp::AfterFirstSceneLoad(eng::World&) { TransparencySortGraphicsHelper::OnLoad(); }

}  // namespace beehive
