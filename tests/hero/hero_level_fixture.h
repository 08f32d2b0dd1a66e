#pragma once
// The real HeroTestLevel in a headless world with every engine facility installed, driven through the
// input device layer and stepped in 1/60 s frames; counts the hero requests raised on the event hub.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/platform/app_options.h"
#include "engine/platform/engine_systems.h"
#include "engine/render/camera.h"
#include "game/core/game_events.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/hero_input_manager.h"
#include "game/core/flow/ui_manager.h"

namespace herotest {

inline constexpr float kFrame = 1.0f / 60.0f;

// Records the hub's walk and jump requests.
struct RequestLog {
  std::vector<eng::Vec3> moves, jumps;
  void Moves(eng::Vec3 p) { moves.push_back(p); }
  void Jumps(eng::Vec3 p) { jumps.push_back(p); }
};

class HeroLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    content = std::make_shared<eng::Content>();
    std::vector<std::string> errors;
    ASSERT_TRUE(content->Load(BEEHIVE_CONTENT_DIR, errors));
    world = std::make_unique<eng::World>(content);
    eng::AppOptions options;
    options.headless = true;
    systems = eng::EngineSystems::Install(*world, options);
    eng::Camera::SetScreenSize(1280, 720);
    input = world->GetSystem<eng::InputSystem>();
    ASSERT_NE(world->LoadScene("HeroTestLevel"), nullptr);
    Frames(1);
    hero = world->FindObjectOfType<beehive::HeroStateManager>();
    heroInput = beehive::HeroInputManager::instance();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(heroInput, nullptr);
    beehive::GameEvents::current()->onHeroMoves.Subscribe(&requests, &RequestLog::Moves);
    beehive::GameEvents::current()->onHeroJumps.Subscribe(&requests, &RequestLog::Jumps);
    Seconds(0.5f);  // the hero settles on the ground
    start = hero->object().position();
  }
  void TearDown() override {
    if (auto* hub = beehive::GameEvents::registered()) {
      hub->onHeroMoves.Unsubscribe(&requests, &RequestLog::Moves);
      hub->onHeroJumps.Unsubscribe(&requests, &RequestLog::Jumps);
    }
    world->Quit();
    world.reset();
  }

  void Frames(int n) { world->StepFrames(n, kFrame); }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  eng::Vec2 Screen(eng::Vec2 worldPoint) const { return eng::Camera::Main()->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0}); }
  // A finger press and release 0.05 s apart, like a quick tap.
  void Tap(eng::Vec2 worldPoint) {
    eng::Vec2 s = Screen(worldPoint);
    input->TouchDown(0, s);
    Frames(3);
    input->TouchUp(0, s);
    Frames(1);
  }
  // Presses `count` times, `gap` seconds from press to press, then lets the tap window close.
  void Presses(eng::Vec2 worldPoint, int count, float gap) {
    for (int i = 0; i < count; ++i) {
      eng::Vec2 s = Screen(worldPoint);
      input->TouchDown(0, s);
      Frames(3);
      input->TouchUp(0, s);
      Frames(static_cast<int>(gap * 60 + 0.5f) - 3);
    }
    Seconds(0.4f);
  }
  std::string State() const { return hero->StateName(); }
  eng::Vec3 HeroPos() const { return hero->object().position(); }
  eng::Object* Find(const std::string& path) const { return world->FindObject(path); }

  std::shared_ptr<eng::Content> content;
  std::unique_ptr<eng::World> world;
  std::unique_ptr<eng::EngineSystems> systems;
  eng::InputSystem* input = nullptr;
  beehive::HeroStateManager* hero = nullptr;
  beehive::HeroInputManager* heroInput = nullptr;
  RequestLog requests;
  eng::Vec3 start;
};

// Points of the test level: the hero stands at x = 0 on "Walk" ground whose top is y = -3.
inline constexpr eng::Vec2 kGroundAt(float x) { return {x, -3.3f}; }
inline constexpr eng::Vec2 kWalkOnly{6.5f, -3.3f};
inline constexpr eng::Vec2 kLedge{-4.6f, -0.9f};
inline constexpr float kBarrierX = -6.6f;

}  // namespace herotest
