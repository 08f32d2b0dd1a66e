// Parallax: endless strips that wrap by one sprite length, and layers following the camera or the gyroscope.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/gyroscope.h"
#include "engine/log/log.h"
#include "game/camera/parallax.h"
#include "game/camera/parallax_layer.h"

namespace {

// Moves a plain object that serves as the camera and checks where parallax strips end up after
// each step, then checks the rounding used for layer rates. A strip's x is its anchor plus a share
// of the camera's x, and the anchor shifts by one sprite length when the camera gets too far ahead
// or behind. Every move of the camera must be followed by a step before the strip is read.
constexpr float kStep = 0.02f;  // one frame per physics step

class ParallaxTest : public ::testing::Test {
 protected:
  void Load(const std::string& objects) {
    eng::LoadReport report;
    ASSERT_NE(world.LoadSceneFromText("T", R"({"objects": [)" + objects + "]}", eng::LoadSceneMode::Single, &report),
              nullptr);
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    world.StepFrames(1, kStep);
  }
  // The gyroscope is reached through a shared object outside the world, so it is switched off here
  // to keep one test's setting from reaching the next.
  void TearDown() override { eng::Gyroscope::current().SetEnabled(false); }
  eng::World world;
};

TEST_F(ParallaxTest, AStripMovesItsAnchorOneSpriteAheadOnceTheCameraPassesHalfASprite) {
  Load(R"({"name": "Cam"},
          {"name": "Strip", "behaviours": [{"type": "SpriteRenderer", "size": [20, 4]},
                                           {"type": "Parallax", "AmountOfParallax": 0.5, "MainCamera": "Cam"}]})");
  eng::Object* cam = world.FindObject("Cam");
  eng::Object* strip = world.FindObject("Strip");
  auto* p = strip->GetBehaviour<beehive::Parallax>();
  EXPECT_FLOAT_EQ(p->_lengthOfSprite, 20.f);
  // Negative means that no jump has been seen; the loop stores only the first one.
  float firstJumpAt = -1;
  for (float x = 0; x <= 24.f; x += 0.5f) {
    cam->SetPosition({x, 0, 0});
    world.StepFrames(1, kStep);
    if (firstJumpAt < 0 && p->_startingPos != 0) firstJumpAt = x;
    if (x <= 20.f) EXPECT_FLOAT_EQ(strip->position().x, x * 0.5f) << "the strip follows half the camera's travel";
  }
  EXPECT_FLOAT_EQ(firstJumpAt, 20.5f) << "the jump comes in the first step past x = 20 (t past 10)";
  EXPECT_FLOAT_EQ(p->_startingPos, 20.f);

  // The camera's share t is now -15, more than half a sprite behind the anchor at 20. The first
  // step brings the anchor to 0, still too far ahead, and the second to -20, where it can rest.
  cam->SetPosition({-30, 0, 0});
  world.StepFrames(1, kStep);
  EXPECT_FLOAT_EQ(p->_startingPos, 0.f) << "at most one jump per step";
  world.StepFrames(1, kStep);
  EXPECT_FLOAT_EQ(p->_startingPos, -20.f);
}

TEST_F(ParallaxTest, AStripKeepsItsHeightAndDepth) {
  Load(R"({"name": "Cam"},
          {"name": "Strip", "position": [3, 7, 2], "behaviours": [{"type": "SpriteRenderer", "size": [10, 4]},
                                           {"type": "Parallax", "AmountOfParallax": 1, "MainCamera": "Cam"}]})");
  world.FindObject("Cam")->SetPosition({4, 9, -10});
  world.StepFrames(1, kStep);
  eng::Vec3 p = world.FindObject("Strip")->position();
  // The strip starts at 3 and takes the camera's full travel of 4, giving 7. The camera's height
  // of 9 and depth of -10 must leave y and z alone.
  EXPECT_FLOAT_EQ(p.x, 7.f);
  EXPECT_FLOAT_EQ(p.y, 7.f);
  EXPECT_FLOAT_EQ(p.z, 2.f);
}

TEST(ParallaxLayerRate, RoundsToOneDecimalHalvesToEven) {
  // The values 0.25, 0.75 and -0.25 are exact in binary, so they are true ties: 2.5 goes to 2, 7.5
  // to 8 and -2.5 to -2. Rounding halves away from zero would give 0.3 and -0.3 instead.
  struct Case { float in, out; } cases[] = {{0.04f, 0.f}, {0.26f, 0.3f}, {-0.14f, -0.1f}, {0.25f, 0.2f}, {0.75f, 0.8f}, {-0.25f, -0.2f}};
  for (const Case& c : cases)
    EXPECT_NEAR(beehive::ParallaxLayer::RoundRate({c.in, 0, 0}).x, c.out, 1e-6) << c.in;
}

}  // namespace
