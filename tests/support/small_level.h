#pragma once
// A small level of a test's own, from scene text: the objects every such level opens with (the input
// layer, a camera, an interface manager, a sound player and the input managers) and a base test that
// loads it with the real content and finds the hero. For game test programs (it names game types).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/hero/hero_state_manager.h"
#include "support/world_harness.h"

namespace beehive_test {

// The opening objects of a small level; Text() appends the test's own.
struct SmallLevel {
  float cameraX = 0, cameraY = 0, cameraSize = 7;
  // The interface manager object; UiManager(fields) builds the usual one.
  std::string ui = UiManager();
  bool sounds = true;            // a "Sounds" SFXManager with the shipped sound lists
  bool heroInput = true;         // a HeroInputManager ...
  bool heroInputLinked = true;   // ... pointed at the object "Hero"
  bool interactivesInput = true;
  bool companionInput = false;

  // `fields` go inside the UIManager behaviour, each starting with a comma.
  static std::string UiManager(const std::string& fields = "") {
    return R"({"name": "UIManager", "behaviours": [{"type": "UIManager")" + fields + "}]}";
  }
  static constexpr const char* kPlayable = R"(, "isGameInteractionAllowed": true)";

  // The whole scene: the opening objects, then `objects` (a list body, without a leading comma).
  std::string Text(const std::string& objects) const {
    char camera[200];
    std::snprintf(camera, sizeof camera,
                  R"({"name": "Main Camera", "tag": "MainCamera", "position": [%g, %g, -10], )"
                  R"("behaviours": [{"type": "Camera", "orthographicSize": %g}]})",
                  cameraX, cameraY, cameraSize);
    std::string s = R"({"objects": [
  {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
  )";
    s += camera;
    s += ",\n  " + ui;
    if (sounds) s += R"(,
  {"name": "Sounds", "behaviours": [{"type": "SFXManager", "soundListsFile": "sounds/sfx_sound_lists.json"}]})";
    s += R"(,
  {"name": "Input", "children": [
    {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
    {"name": "InputReader", "behaviours": [{"type": "InputReader"}]})";
    if (heroInput)
      s += heroInputLinked
               ? R"(,
    {"name": "HeroInputManager", "behaviours": [{"type": "HeroInputManager", "heroStateManager": "Hero"}]})"
               : R"(,
    {"name": "HeroInputManager", "behaviours": [{"type": "HeroInputManager"}]})";
    if (interactivesInput) s += R"(,
    {"name": "InteractivesInputManager", "behaviours": [{"type": "InteractivesInputManager"}]})";
    if (companionInput) s += R"(,
    {"name": "CompanionInputManager", "behaviours": [{"type": "CompanionInputManager"}]})";
    s += "]},\n  " + objects + "]}";
    return s;
  }
};

// Loads a small level into a headless world of its own with every facility and the shipped content.
class SmallLevelTest : public ::testing::Test {
 protected:
  // Loads `text` as scene `name`, steps `frames` frames and finds the hero (fails when there is none).
  // Call it through ASSERT_NO_FATAL_FAILURE.
  void LoadLevel(const std::string& name, const std::string& text, int frames = 1) {
    harness = std::make_unique<TestWorld>(kEverything, ShippedContentDir());
    harness->quitAtEnd = true;
    world = &harness->world();
    ASSERT_NE(harness->LoadText(name, text), nullptr);
    harness->Frames(frames);
    hero = world->FindObjectOfType<beehive::HeroStateManager>();
    ASSERT_NE(hero, nullptr);
  }
  void TearDown() override { harness.reset(); }
  eng::Vec3 HeroPos() const { return hero->object().position(); }

  eng::log::Capture log;
  std::unique_ptr<TestWorld> harness;
  eng::World* world = nullptr;
  beehive::HeroStateManager* hero = nullptr;
};

}  // namespace beehive_test
