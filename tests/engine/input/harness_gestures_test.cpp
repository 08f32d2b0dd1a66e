// The harness gestures land where a test says: on a world point, on an object's collider, along a
// drag, and as many presses as the gesture has.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_action_asset.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "support/world_harness.h"

namespace {

// A small world with a camera and one box, plus a press action that counts how often it performs.
// The tests make a gesture through the harness, then compare the count and the pointer's final
// place.
class Gestures : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Camera::SetScreenSize(1280, 720);
    // The collider's offset moves its centre away from the object's position: 2 + 0.5 gives (2.5,
    // 1), so a tap aimed at the object's origin would be half a unit off.
    harness.LoadText("G", R"({"objects": [
      {"name": "Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "Box", "position": [2, 1], "behaviours": [{"type": "BoxCollider2D", "size": [1, 1], "offset": [0.5, 0]}]}]})");
    asset = eng::InputActionAsset::Load(beehive_test::TestData("input/player_input.json"));
    ASSERT_NE(asset, nullptr);
    press = asset->FindAction("Hero/TouchPress");
    ASSERT_NE(press, nullptr);
    press->Enable();
    press->performed.Subscribe([this](const eng::CallbackContext&) { ++presses; });
    harness.Frame();
  }
  // Where the pointer is, in world units.
  eng::Vec2 Pointer() const {
    // Goes back from screen to world through the same main camera, so the tests can compare in the
    // units they gave the gesture.
    eng::Vec3 p = eng::Camera::Main()->ScreenToWorldPoint(harness.input()->pointerPosition());
    return {p.x, p.y};
  }

  // Declared before the asset and therefore destroyed after it.
  beehive_test::TestWorld harness{beehive_test::kInput | beehive_test::kPhysics};
  std::unique_ptr<eng::InputActionAsset> asset;
  // Points into asset, which owns the action.
  eng::InputAction* press = nullptr;
  int presses = 0;
};

TEST_F(Gestures, ATapOnAPointPressesOnceThere) {
  harness.Tap({-1.5f, 2});
  EXPECT_EQ(presses, 1);
  EXPECT_NEAR(Pointer().x, -1.5f, 0.02f);
  EXPECT_NEAR(Pointer().y, 2, 0.02f);
}

TEST_F(Gestures, ATapOnAnObjectLandsOnItsColliderCentre) {
  harness.TapObject("Box");
  EXPECT_EQ(presses, 1);
  EXPECT_NEAR(Pointer().x, 2.5f, 0.02f) << "the collider's offset counts";
  EXPECT_NEAR(Pointer().y, 1, 0.02f);
}

TEST_F(Gestures, ADoubleTapPressesTwice) {
  harness.DoubleTapObject("Box");
  EXPECT_EQ(presses, 2);
}

TEST_F(Gestures, ADragMovesTheFingerAlongTheWayAndEndsAtItsTarget) {
  std::vector<float> xs;
  auto* position = asset->FindAction("Hero/TouchPosition");
  position->Enable();
  // The callback refers to the local xs, so no position event may be dispatched once the test body
  // has returned.
  position->performed.Subscribe([&](const eng::CallbackContext& c) {
    xs.push_back(eng::Camera::Main()->ScreenToWorldPoint(c.ReadValue<eng::Vec2>()).x);
  });
  harness.Drag({-2, 0}, {2, 0}, 4);
  EXPECT_EQ(presses, 1);
  // Four steps must give at least four positions; the count is a lower bound, so extra reports do
  // not matter. The small slack in the loop below absorbs rounding in the conversion to world
  // units.
  ASSERT_GE(xs.size(), 4u);
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1] - 1e-3f) << "the finger only moves right";
  EXPECT_NEAR(Pointer().x, 2, 0.02f);
}

}  // namespace
