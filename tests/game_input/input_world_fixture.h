/*
 * Builds a headless world from a JSON scene, turns world points into touches and keeps what the
 * event hub reports in return. SetUp installs the engine systems before the scene loads, steps one
 * frame and only then subscribes the log, so tests see just what later frames raise. Press sends
 * touches through the input system and steps the world around them. TearDown unsubscribes the log
 * before the world goes.
 */
#pragma once
// A headless world with the engine facilities and a small scene of stacked colliders under the
// camera, with the input managers; records the routing events raised on the hub.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/platform/app_options.h"
#include "engine/platform/engine_systems.h"
#include "engine/render/camera.h"
#include "game/core/game_events.h"

namespace inputtest {

struct RoutingLog {
  std::vector<std::string> tags, maps;
  void Tag(const std::string& t) { tags.push_back(t); }
  // Stores map name and tag as one text, so a map named A with the tag Walk becomes A:Walk. The
  // map pointer is read without a check and must not be null.
  void Map(eng::InputActionMap* m, const std::string& tag) { maps.push_back(m->name() + ":" + tag); }
};

class InputWorld : public ::testing::Test {
 protected:
  // Colliders: a "Brick" in front of a "Walk" box at (0, 0), a "Companion" at (3, 0), an untagged box
  // at (-3, 0); nothing at (0, 3).
  static constexpr const char* kScene = R"({"objects": [
    {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
    {"name": "Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
    {"name": "InputReader", "behaviours": [{"type": "InputReader"}]},
    {"name": "Floor", "tag": "Walk", "behaviours": [{"type": "BoxCollider2D", "size": [2, 2]}]},
    {"name": "Brick", "tag": "Brick", "position": [0, 0, -1], "behaviours": [{"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "Bee", "tag": "Companion", "position": [3, 0], "behaviours": [{"type": "CircleCollider2D", "radius": 0.5}]},
    {"name": "Rock", "position": [-3, 0], "behaviours": [{"type": "BoxCollider2D", "size": [1, 1]}]}
  ]})";

  void SetUp() override {
    world = std::make_unique<eng::World>();
    eng::AppOptions options;
    options.headless = true;
    systems = eng::EngineSystems::Install(*world, options);
    eng::Camera::SetScreenSize(1280, 720);
    input = world->GetSystem<eng::InputSystem>();
    eng::LoadReport report;
    ASSERT_NE(world->LoadSceneFromText("Routing", kScene, eng::LoadSceneMode::Single, &report), nullptr);
    for (auto& e : report.errors) ADD_FAILURE() << e;
    world->Step(kFrame);
    auto* hub = beehive::GameEvents::current();
    hub->onClickedObjectTagChange.Subscribe(&log, &RoutingLog::Tag);
    hub->onActionMapChange.Subscribe(&log, &RoutingLog::Map);
  }
  void TearDown() override {
    // With no hub registered there is nothing to unsubscribe from.
    if (auto* hub = beehive::GameEvents::registered()) {
      hub->onClickedObjectTagChange.Unsubscribe(&log, &RoutingLog::Tag);
      hub->onActionMapChange.Unsubscribe(&log, &RoutingLog::Map);
    }
    world->Quit();
    // The world has to go here: left to the members' own destruction, systems, declared after it,
    // would be destroyed first.
    world.reset();
  }
  void Press(eng::Vec2 worldPoint) {
    // Converted once, so press and release land on the same screen point even if the camera moves
    // in the frame between them.
    eng::Vec2 s = eng::Camera::Main()->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0});
    input->TouchDown(0, s);
    world->Step(kFrame);
    input->TouchUp(0, s);
    world->Step(kFrame);
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  std::unique_ptr<eng::World> world;
  std::unique_ptr<eng::EngineSystems> systems;
  eng::InputSystem* input = nullptr;
  RoutingLog log;
};

}  // namespace inputtest
