#pragma once
// What the level benchmarks share: starting in a level as a continued game does (a game file naming the
// scene; a new game would open on the main menu instead), and a hero walking to and fro.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/object.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/core/game_events.h"
#include "game/hero/hero_state_manager.h"

namespace bench {

inline void ContinueIn(const std::filesystem::path& dataFolder, const std::string& scene) {
  std::ofstream(dataFolder / "game_save.save") << "{\n    \"SceneSaveData\": {\n        \"SceneID\": \"" << scene
                                               << "\"\n    }\n}";
}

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

}  // namespace bench
