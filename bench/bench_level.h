#pragma once
// What the level benchmarks share: starting in a level as a continued game does (a game file naming the
// scene; a new game would open on the main menu instead), and a hero walking to and fro.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/core/game_events.h"
#include "game/hero/hero_state_manager.h"

namespace bench {

// Stepping a headless app and tapping its interface, for the benchmarks that play a level themselves.
inline bool Frames(eng::App& app, int n) {
  for (int i = 0; i < n; ++i)
    if (!app.StepFrame()) return false;
  return true;
}

template <class F>
bool Until(eng::App& app, F&& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    if (!app.StepFrame()) return false;
  }
  return pred();
}

// Where the interface draws the object's graphic, or x < 0.
inline eng::Vec2 ScreenPointOfUi(eng::World& world, const std::string& path) {
  eng::Object* o = world.FindObject(path);
  if (!o || !o->activeInHierarchy()) return {-1, -1};
  for (const eng::UiElement& e : eng::CollectUi(world, eng::Camera::ScreenWidth(), eng::Camera::ScreenHeight()))
    if (e.graphic && &e.graphic->object() == o) return e.toScreen.Apply(e.rect.center());
  return {-1, -1};
}

inline bool TapUi(eng::App& app, const std::string& path, int maxFrames) {
  eng::Vec2 at{-1, -1};
  if (!Until(app, [&] { return (at = ScreenPointOfUi(*app.world(), path)).x >= 0; }, maxFrames)) return false;
  app.input().TouchDown(0, at);
  if (!Frames(app, 3)) return false;
  app.input().TouchUp(0, at);
  return Frames(app, 1);
}

// The finish as the sub-level leaves it: the hero arriving, the bee on its shoulder.
inline void ArriveInTheFinish(const std::filesystem::path& dataFolder) {
  std::ofstream(dataFolder / "hero_save.save")
      << R"({"HeroData": {"Position": {"x": 54.0, "y": 6.0, "z": 0.0}, "isEnteringNewLevel": true}})";
  std::ofstream(dataFolder / "companion_save.save")
      << R"({"CompanionData": {"companionID": 1, "companionName": "Companion", "isActive": true, "isWithHero": true,)"
      << R"( "isStatic": false, "currentPosition": {"x": 53.4, "y": 7.9, "z": 0.0}}})";
}

// The files the shaft leaves: the hero arriving, the bee taken into the shaft's hive top (hidden, parked).
inline void ArriveInTheSubLevel(const std::filesystem::path& dataFolder) {
  std::ofstream(dataFolder / "companion_save.save")
      << R"({"CompanionData": {"companionID": 1, "companionName": "Companion", "isActive": false, "isWithHero": false,)"
      << R"( "isStatic": true, "currentPosition": {"x": 60.0, "y": 19.3, "z": 0.0}}})";
}

inline void ContinueIn(const std::filesystem::path& dataFolder, const std::string& scene) {
  std::ofstream(dataFolder / "game_save.save") << "{\n    \"SceneSaveData\": {\n        \"SceneID\": \"" << scene
                                               << "\"\n    }\n}";
}

// Sends the idle hero to the other end of the walk (floor taps at x `left` and `right`, height y).
struct Walker {
  float left = 4.0f, right_x = 9.0f, y = -2.5f;
  bool right = true;
  int walks = 0;
  void Tick() {
    beehive::LevelSceneManager* level = beehive::LevelSceneManager::instance();
    eng::Object* hero = level ? level->heroObject.get() : nullptr;
    auto* state = hero ? hero->GetBehaviour<beehive::HeroStateManager>() : nullptr;
    if (!state || state->isMoving || state->StateName() != "HeroIdle") return;
    right = !right;
    if (beehive::GameEvents* hub = beehive::GameEvents::current())
      hub->HeroMoves(eng::Vec3{right ? right_x : left, y, 0});
    ++walks;
  }
};

}  // namespace bench
