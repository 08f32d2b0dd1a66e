/*
 * Puts the Hero template on a flat ground in a world with offline audio and gives tests access to
 * its state manager and animation. SetUp loads the ground before it creates the hero, then steps
 * three frames. Tests advance time with Seconds and read the result through Playing and Child.
 */
#pragma once
// A headless world on the real content with a flat "Walk" ground and the real Hero template on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_system.h"
#include "engine/core/content.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/hero/hero_state_manager.h"

namespace level {

inline constexpr float kFrame = 1.0f / 60.0f;

class HeroWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    content = std::make_shared<eng::Content>();
    std::vector<std::string> errors;
    ASSERT_TRUE(content->Load(BEEHIVE_CONTENT_DIR, errors));
    world = std::make_unique<eng::World>(content);
    world->AddSystem<eng::AudioSystem>(eng::AudioOutput::Offline);
    world->LoadSceneFromText("HeroGround", SceneText(), eng::LoadSceneMode::Single);
    heroObject = world->Instantiate("Hero", {0, 0, 0});
    ASSERT_NE(heroObject, nullptr);
    hero = heroObject->GetBehaviour<beehive::HeroStateManager>();
    ASSERT_NE(hero, nullptr);
    world->StepFrames(3, kFrame);
  }
  void TearDown() override {
    // The world is null if loading the content failed, as SetUp then returned before making it.
    if (world) world->Quit();
    world.reset();
  }
  // Override to put the hero on other ground. This box, one unit high around y = -0.5, has its top
  // at y = 0.
  virtual std::string SceneText() const {
    return R"({"objects": [
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5],
       "behaviours": [{"type": "BoxCollider2D", "size": [40, 1]}]}]})";
  }
  void Seconds(float s) { world->StepSeconds(s, kFrame); }

  eng::AnimationState& Track() { return hero->heroSkeletonAnimation->state(); }
  std::string Playing() {
    auto e = Track().GetCurrent(0);
    // Empty when nothing plays on track 0.
    return e ? e->animationName : "";
  }
  eng::Object* Child(const std::string& path) { return heroObject->Find(path); }

  eng::log::Capture log;
  std::shared_ptr<eng::Content> content;
  std::unique_ptr<eng::World> world;
  eng::Object* heroObject = nullptr;
  beehive::HeroStateManager* hero = nullptr;
};

}  // namespace level
