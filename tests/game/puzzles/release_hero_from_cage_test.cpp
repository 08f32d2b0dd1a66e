// The hero's cage beside the hero test level: blown open by the puzzle points, it puts the hero back on
// its feet at the cage and bursts once; and the bee ball in a wheel's maze knows its wheel.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/hero_input_manager.h"
#include "game/puzzles/bee_ball_maze_controller.h"
#include "game/puzzles/release_hero_from_cage.h"
#include "support/world_harness.h"

namespace puzzletest {
namespace {

eng::Object* gHero = nullptr;

// The shipped cage on the floor to the right of the hero (a hero platform that keeps it dynamic, bars
// that burst), and a wheel holding a maze with a bee ball in it.
constexpr const char* kScene = R"({"objects": [
    {"name": "Cage", "template": "Cage", "position": [3, -3]},
    {"name": "Wheel", "position": [-5, 2], "behaviours": [
       {"type": "CircleCollider2D", "isTrigger": true, "radius": 1},
       {"type": "SpinningWheelController", "id": 2}],
     "children": [{"name": "Maze", "children": [{"name": "MazeBall", "template": "BeeBall", "position": [0.3, 0], "behaviours": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BeeBallMazeController"}]}]}]}
  ]})";

class Cage : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = beehive::Services().levelHero;
    beehive::Services().levelHero = [] { return gHero; };
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    world = &harness->world();
    ASSERT_NE(harness->Load("HeroTestLevel"), nullptr);
    hero = world->FindObjectOfType<beehive::HeroStateManager>();
    ASSERT_NE(hero, nullptr);
    gHero = &hero->object();
    ASSERT_NE(world->LoadSceneFromText("Cage", kScene, eng::LoadSceneMode::Additive), nullptr);
    harness->Frames(2);
    cage = world->FindObjectOfType<beehive::ReleaseHeroFromCage>();
    heroInput = beehive::HeroInputManager::instance();
    ASSERT_NE(heroInput, nullptr);
    // The hero walks into the cage and is caught; its taps are switched off meanwhile.
    harness->Tap({3, -3});
    ASSERT_TRUE(harness->StepUntil([&] { return hero->isMovementLocked; }, 6)) << "the hero never reached the cage";
    harness->Seconds(0.5f);
    heroInput->isHeroActionsAllowed = false;
  }
  void TearDown() override {
    harness.reset();
    gHero = nullptr;
    beehive::Services().levelHero = saved;
  }

  eng::log::Capture log;
  std::unique_ptr<beehive_test::TestWorld> harness;
  eng::World* world = nullptr;
  beehive::HeroStateManager* hero = nullptr;
  beehive::HeroInputManager* heroInput = nullptr;
  beehive::ReleaseHeroFromCage* cage = nullptr;
  eng::Object* (*saved)() = nullptr;
};

TEST_F(Cage, BlownOpenItFreesTheHeroAtTheCageAndBurstsATenthOfASecondLater) {
  ASSERT_EQ(cage->heroStateManager.get(), hero) << "found on the first frame through the level's hero";
  EXPECT_EQ(gHero->parent(), harness->Find("Cage/Base")) << "the cage holds the hero";
  gHero->SetPosition({2.8f, -2.9f, 0});  // standing a little off the cage's middle
  beehive::GameEvents::current()->ExplodeCage();
  EXPECT_EQ(gHero->parent(), nullptr);
  EXPECT_NEAR(gHero->position().x, 3, 1e-4f) << "moved to the cage's place";
  EXPECT_NEAR(gHero->position().y, -3, 1e-4f);
  EXPECT_FALSE(hero->isMovementLocked);
  EXPECT_EQ(hero->heroBody->bodyType, eng::BodyType::Dynamic);
  EXPECT_TRUE(heroInput->isHeroActionsAllowed);
  EXPECT_TRUE(harness->Find("Cage/CageBars")->activeSelf()) << "the bars wait 0.1 s";
  harness->Frames(7);
  EXPECT_FALSE(harness->Find("Cage/CageBars")->activeSelf());
  EXPECT_NE(harness->Find("CageBurstVFX"), nullptr);
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "ReleaseHeroFromCage"));

  // Free: a tap walks the hero out.
  harness->Tap({-1, -3});
  ASSERT_TRUE(harness->StepUntil([&] { return gHero->position().x < 0; }, 6)) << "the hero walks away";

  // It opens once: a second unlock later leaves the hero where it walked to.
  hero->isMovementLocked = true;
  const float x = gHero->position().x;
  beehive::GameEvents::current()->ExplodeCage();
  EXPECT_NEAR(gHero->position().x, x, 1e-4f);
  EXPECT_TRUE(hero->isMovementLocked);
}

TEST_F(Cage, WithoutAHeroTheCageStillBurstsAndSaysWhatIsMissing) {
  cage->heroStateManager = nullptr;
  gHero = nullptr;
  beehive::GameEvents::current()->ExplodeCage();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Cage: ReleaseHeroFromCage: HeroStateManager not found"));
  harness->Frames(7);
  EXPECT_FALSE(harness->Find("Cage/CageBars")->activeSelf());
}

TEST_F(Cage, TheMazeBallKnowsItsWheelAndItsBody) {
  auto* ball = world->FindObjectOfType<beehive::BeeBallMazeController>();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(ball->spinningWheelId.has_value());
  EXPECT_EQ(*ball->spinningWheelId, 2);
  EXPECT_EQ(ball->rb.get(), ball->object().GetBehaviour<eng::Rigidbody2D>());
  beehive::GameEvents::current()->RestoreWheel(1);
  EXPECT_FALSE(ball->lastRestoreWasOwnWheel);
  beehive::GameEvents::current()->RestoreWheel(2);
  EXPECT_TRUE(ball->lastRestoreWasOwnWheel);
  beehive::GameEvents::current()->RotatorEnabled(2);
  EXPECT_NEAR(ball->object().localPosition().x, 0.3f, 1e-3f) << "the ball is left where it lies";
}

}  // namespace
}  // namespace puzzletest
