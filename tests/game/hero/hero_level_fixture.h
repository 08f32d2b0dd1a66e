#pragma once
// The real HeroTestLevel in the harness with every engine facility, driven through the input layer
// and stepped in 1/60 s frames; counts the hero requests raised on the event hub.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/world_harness.h"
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

using beehive_test::kFrame;

// Records the hub's walk and jump requests.
struct RequestLog {
  std::vector<eng::Vec3> moves, jumps;
  void Moves(eng::Vec3 p) { moves.push_back(p); }
  void Jumps(eng::Vec3 p) { jumps.push_back(p); }
};

class HeroLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    world = &harness->world();
    input = harness->input();
    ASSERT_NE(harness->Load("HeroTestLevel"), nullptr);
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
    harness.reset();
  }

  void Frames(int n) { harness->Frames(n); }
  void Seconds(float s) { harness->Seconds(s); }
  eng::Vec2 Screen(eng::Vec2 worldPoint) const { return harness->ScreenOf(worldPoint); }
  // A finger press and release 0.05 s apart, like a quick tap.
  void Tap(eng::Vec2 worldPoint) { harness->Tap(worldPoint); }
  // Presses `count` times, `gap` seconds from press to press, then lets the tap window close.
  void Presses(eng::Vec2 worldPoint, int count, float gap) {
    for (int i = 0; i < count; ++i) harness->Tap(worldPoint, 3, static_cast<int>(gap * 60 + 0.5f) - 3);
    Seconds(0.4f);
  }
  std::string State() const { return hero->StateName(); }
  eng::Vec3 HeroPos() const { return hero->object().position(); }
  eng::Object* Find(const std::string& path) const { return world->FindObject(path); }

  std::unique_ptr<beehive_test::TestWorld> harness;
  eng::World* world = nullptr;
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
