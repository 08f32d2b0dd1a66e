#pragma once
// The game as the beehive command runs it, headless on the real content with a fresh data folder:
// start it, step frames until a condition holds, tap world points through the input layer, read saves.
#include "support/temp_dir.h"
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app.h"
#include "engine/render/camera.h"
#include "game/core/flow/game_start_up.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/hero/hero_state_manager.h"
#include "game/persistence/save_system.h"
#include "game/core/flow/ui_manager.h"

namespace level {

namespace fs = std::filesystem;

using DataFolder = beehive_test::TempDir;

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline fs::path SaveFile(const DataFolder& data, const char* name) { return data.path() / (name + 1); }

// True when every text of `wanted` appears in `lines` in this order (other lines may come between).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  std::size_t at = 0;
  for (const auto& w : wanted) {
    while (at < lines.size() && lines[at] != w) ++at;
    if (at == lines.size()) return ::testing::AssertionFailure() << "\"" << w << "\" missing or out of order";
    ++at;
  }
  return ::testing::AssertionSuccess();
}

// One run of the game on a data folder.
class Game {
 public:
  explicit Game(const DataFolder& data) {
    beehive::GameStartUp::Install();
    eng::AppOptions o;
    o.headless = true;
    o.content = BEEHIVE_CONTENT_DIR;
    o.dataDir = data.path().string();
    o.seconds = 600;
    app = std::make_unique<eng::App>(o);
    started = app->Start();
  }
  ~Game() {
    if (app && started) app->Finish();
  }

  eng::World& world() { return *app->world(); }
  // Steps frames until pred holds; false after `seconds` of game time.
  bool StepUntil(const std::function<bool()>& pred, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (pred()) return true;
      if (!app->StepFrame()) return false;
    }
    return pred();
  }
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) app->StepFrame();
  }

  beehive::LevelSceneManager* Level() { return beehive::LevelSceneManager::instance(); }
  eng::Object* Hero() {
    beehive::LevelSceneManager* l = Level();
    return l ? l->heroObject.get() : nullptr;
  }
  beehive::HeroStateManager* HeroState() {
    eng::Object* h = Hero();
    return h ? h->GetBehaviour<beehive::HeroStateManager>() : nullptr;
  }
  // The level is set up, the screen uncovered and touches are taken.
  bool Playable() {
    beehive::LevelSceneManager* l = Level();
    beehive::UIManager* ui = beehive::UIManager::instance();
    return l && l->IsLevelReady() && ui && ui->isGameInteractionAllowed && Hero() && Hero()->activeInHierarchy();
  }
  bool WaitPlayable(float seconds = 15) { return StepUntil([this] { return Playable(); }, seconds); }

  eng::Vec2 ScreenOf(eng::Vec2 worldPoint) {
    eng::Camera* cam = eng::Camera::Main();
    return cam ? cam->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0}) : eng::Vec2{};
  }
  // A finger press and release 0.05 s apart, as a player's tap.
  void Tap(eng::Vec2 worldPoint) {
    eng::Vec2 s = ScreenOf(worldPoint);
    app->input().TouchDown(0, s);
    Seconds(0.05f);
    app->input().TouchUp(0, s);
    app->StepFrame();
  }
  void DoubleTap(eng::Vec2 worldPoint) {
    eng::Vec2 s = ScreenOf(worldPoint);
    app->input().TouchDown(0, s);
    Seconds(0.05f);
    app->input().TouchUp(0, s);
    Seconds(0.1f);
    app->input().TouchDown(0, s);
    Seconds(0.05f);
    app->input().TouchUp(0, s);
    app->StepFrame();
  }

  std::unique_ptr<eng::App> app;
  bool started = false;
};

}  // namespace level
