// Parallax: endless strips that wrap by one sprite length, and layers following the camera or the gyroscope.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/gyroscope.h"
#include "engine/log/log.h"
#include "game/camera/parallax.h"
#include "game/camera/parallax_layer.h"
#include "engine/render/camera.h"
#include "game/core/services.h"

namespace {

constexpr float kStep = 0.02f;  // one frame per physics step

class ParallaxTest : public ::testing::Test {
 protected:
  // Wraps a list of objects into a scene. Single mode replaces what was loaded before, so pointers
  // from an earlier Load are no longer valid. The one frame at the end lets the behaviours start
  // with the camera where the scene put it, which is the reference for later travel.
  void Load(const std::string& objects) {
    eng::LoadReport report;
    ASSERT_NE(world.LoadSceneFromText("T", R"({"objects": [)" + objects + "]}", eng::LoadSceneMode::Single, &report),
              nullptr);
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    world.StepFrames(1, kStep);
  }
  // The gyroscope is reached through a global access point and not through the world, so a layer
  // that switched it on would otherwise leave it on for the following test.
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
  float firstJumpAt = -1;
  // Half steps are exact in binary, so x = 20 is reached exactly. There t is 10, just half of the
  // 20 long sprite and not yet past it; at 20.5 it is 10.25 and the anchor jumps from 0 to 20.
  for (float x = 0; x <= 24.f; x += 0.5f) {
    cam->SetPosition({x, 0, 0});
    world.StepFrames(1, kStep);
    // The negative start value marks "no jump yet", so only the first change of the anchor is
    // recorded.
    if (firstJumpAt < 0 && p->_startingPos != 0) firstJumpAt = x;
    // Up to x = 20 the anchor is still 0 and the position is simply x * 0.5. After the jump the
    // anchor is part of it, so this formula no longer applies.
    if (x <= 20.f) {
      EXPECT_FLOAT_EQ(strip->position().x, x * 0.5f) << "the strip follows half the camera's travel";
    }
  }
  EXPECT_FLOAT_EQ(firstJumpAt, 20.5f) << "the jump comes in the first step past x = 20 (t past 10)";
  EXPECT_FLOAT_EQ(p->_startingPos, 20.f);

  // A leap far to the left needs two jumps of 20, from 20 to 0 and from 0 to -20. They take one
  // step each, because a step moves the anchor by one sprite at most.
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
  // With a factor of 1 the strip goes the full 4 units across, from 3 to 7. The camera's 9 and -10
  // on the other axes must not reach it.
  world.FindObject("Cam")->SetPosition({4, 9, -10});
  world.StepFrames(1, kStep);
  eng::Vec3 p = world.FindObject("Strip")->position();
  EXPECT_FLOAT_EQ(p.x, 7.f);
  EXPECT_FLOAT_EQ(p.y, 7.f);
  EXPECT_FLOAT_EQ(p.z, 2.f);
}

// The main camera the layers ask the services for.
eng::Camera* gCamera = nullptr;

class ParallaxLayerTest : public ParallaxTest {
 protected:
  void SetUp() override {
    saved = beehive::Services().mainCamera;
    // The function looks at gCamera each time it is called, so a test can set or clear the camera
    // after SetUp without installing anything again.
    beehive::Services().mainCamera = [] { return gCamera; };
  }
  // The service slot is global and outlives the fixture, so the former function has to be put
  // back. gCamera is cleared because it points into this test's world.
  void TearDown() override {
    beehive::Services().mainCamera = saved;
    gCamera = nullptr;
    ParallaxTest::TearDown();
  }
  decltype(beehive::ServiceSlots::mainCamera) saved = nullptr;
};

struct FollowCase {
  float multiplier;
  bool horizontalOnly;
  eng::Vec3 expected;  // after the camera moved from (2, 1, -10) to (12, 5, -10)
};

TEST_F(ParallaxLayerTest, ALayerFollowsItsShareOfTheCameraTravel) {
  // The camera travels (10, 4, 0). A share of 0.5 gives 10 + 5 = 15 across and, unless
  // horizontalOnly is set, 3 + 2 = 5 up.
  const FollowCase cases[] = {
      {0.f, true, {10, 3, 5}},     // stays where it was
      {1.f, true, {20, 3, 5}},     // exactly with the camera, across only
      {0.5f, true, {15, 3, 5}},
      {0.5f, false, {15, 5, 5}},   // up and down too
  };
  for (const FollowCase& c : cases) {
    // The following Load throws away the previous case's objects, so the pointer is cleared first
    // and never refers to a deleted camera during loading.
    gCamera = nullptr;
    Load(R"({"name": "Cam", "position": [2, 1, -10], "behaviours": [{"type": "Camera"}]})");
    gCamera = world.FindObject("Cam")->GetBehaviour<eng::Camera>();
    beehive::ParallaxLayer* layer = nullptr;
    {
      eng::LoadReport report;
      // The layer is loaded additively and only after gCamera is set: the camera stays in the
      // world, and the layer finds it when it starts.
      world.LoadSceneFromText("L", R"({"objects": [{"name": "Layer", "position": [10, 3, 5], "behaviours": [
          {"type": "ParallaxLayer", "multiplier": )" + std::to_string(c.multiplier) + R"(, "horizontalOnly": )" +
                                           (c.horizontalOnly ? "true" : "false") + R"(, "gyroscopeEnabled": false}]}]})",
                              eng::LoadSceneMode::Additive, &report);
      world.StepFrames(1, kStep);
      layer = world.FindObject("Layer")->GetBehaviour<beehive::ParallaxLayer>();
    }
    // The camera moves after the layer's first frame, so the travel is measured from (2, 1, -10).
    gCamera->object().SetPosition({12, 5, -10});
    world.StepFrames(2, kStep);
    eng::Vec3 p = layer->object().position();
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.multiplier;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.multiplier;
    EXPECT_FLOAT_EQ(p.z, c.expected.z) << c.multiplier;
  }
}

TEST_F(ParallaxLayerTest, WithTheGyroscopeOnTheLayerIgnoresTheCameraAndDrifts) {
  Load(R"({"name": "Cam", "position": [2, 1, -10], "behaviours": [{"type": "Camera"}]})");
  gCamera = world.FindObject("Cam")->GetBehaviour<eng::Camera>();
  eng::LoadReport report;
  // gyroscopeEnabled is left out here, so the test also shows that the layer uses the gyroscope by
  // default.
  world.LoadSceneFromText("L", R"({"objects": [{"name": "Layer", "position": [10, 3, 5], "behaviours": [
      {"type": "ParallaxLayer", "multiplier": 2}]}]})", eng::LoadSceneMode::Additive, &report);
  world.StepFrames(1, kStep);
  eng::Object* layer = world.FindObject("Layer");
  EXPECT_TRUE(eng::Gyroscope::current().enabled()) << "the layer switches the gyroscope on";
  // The camera moves 28 units. A layer still following it with multiplier 2 would have left x =
  // 10.
  gCamera->object().SetPosition({30, 5, -10});
  world.StepFrames(3, kStep);
  EXPECT_FLOAT_EQ(layer->position().x, 10.f) << "no rotation: it stays put";

  // The small rate about y is below half a tenth and rounds to 0, so x stays put; the rate about z
  // has no effect on the position.
  eng::Gyroscope::current().SetRotationRate({0.26f, -0.04f, 0.9f});  // rounds to (0.3, 0, 0.9)
  world.StepFrames(4, kStep);
  EXPECT_NEAR(layer->position().x, 10.f, 1e-5) << "x drifts by the rate about y";
  // Four frames of 2 * 0.3 add 2.4 and take y from 3 to 5.4. The frame time of 0.02 is not a
  // factor, so the drift depends on the number of frames.
  EXPECT_NEAR(layer->position().y, 3.f + 4 * 2 * 0.3f, 1e-4) << "y drifts by the rate about x, every frame";
  EXPECT_FLOAT_EQ(layer->position().z, 5.f);
}

TEST_F(ParallaxLayerTest, WithoutAMainCameraTheLayerSaysSoAndStays) {
  eng::log::Capture log;
  Load(R"({"name": "Layer", "position": [10, 3, 5], "behaviours": [{"type": "ParallaxLayer", "multiplier": 1,
           "gyroscopeEnabled": false}]})");
  // gCamera is null here, so the service answers with no camera; the layer has to come through
  // several frames of that.
  world.StepFrames(3, kStep);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Main camera not found"));
  EXPECT_FLOAT_EQ(world.FindObject("Layer")->position().x, 10.f);
}

TEST(ParallaxLayerRate, RoundsToOneDecimalHalvesToEven) {
  // 0.25 and 0.75 are exact in binary and give true ties at 2.5 and 7.5 tenths. These go to the
  // even neighbours 2 and 8, whereas rounding halves away from zero would give 0.3 for the first.
  struct Case { float in, out; } cases[] = {{0.04f, 0.f}, {0.26f, 0.3f}, {-0.14f, -0.1f}, {0.25f, 0.2f}, {0.75f, 0.8f}, {-0.25f, -0.2f}};
  for (const Case& c : cases)
    EXPECT_NEAR(beehive::ParallaxLayer::RoundRate({c.in, 0, 0}).x, c.out, 1e-6) << c.in;
}

}  // namespace
