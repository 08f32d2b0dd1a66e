// A spinning wheel turned by a finger held on it and moved around its centre, and turned back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/input/input_action.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/game_events.h"
#include "game/input/input_manager.h"
#include "game/mechanisms/rotator.h"
#include "game/mechanisms/spinning_wheel_controller.h"
#include "support/world_harness.h"

namespace {

using beehive::Rotator;
using beehive::SpinningWheelController;

// Loads a scene with one kinematic wheel at (1, 1), already turned to 10 degrees, and drives it
// with a simulated finger that moves in polar coordinates around that centre. A touch unlocks the
// body and lets the rotator follow the finger; a lift or a restore event locks it again. The tests
// read the result from the object's rotation, the body's freeze flag and the rotator's state.
// Events on the game hub carry an id, and the wheel answers to 3.
constexpr eng::Vec2 kCentre{1, 1};

const char* kScene = R"({"objects": [
  {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
  {"name": "InputReader", "behaviours": [{"type": "InputReader"}]},
  {"name": "InteractivesInputManager", "behaviours": [{"type": "InteractivesInputManager"}]},
  {"name": "UIManager", "behaviours": [{"type": "UIManager"}]},
  {"name": "Wheel", "tag": "SpinningWheel", "position": [1, 1], "rotation": 10, "behaviours": [
    {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 1.5},
    {"type": "Rotator", "sfxTriggerAngle": 40},
    {"type": "SpinningWheelController", "id": 3, "rotator": "Wheel", "rotationRestoreTime": 1}]}]})";

// Differences wrap to the short way round: 10 to 350 is 340 raw and becomes -20. A half turn comes
// out as +180 in both directions, since 90 to -90 is -180 raw and still gives 180, so -180 is not
// a result to expect.
TEST(SignedAngleDelta, WrapsIntoMinus180To180) {
  struct Case {
    float from, to, delta;
  } cases[] = {{0, 10, 10}, {10, 0, -10}, {350, 10, 20}, {10, 350, -20}, {-170, 170, -20}, {0, 180, 180}, {90, -90, 180}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(beehive::SignedAngleDelta(c.from, c.to), c.delta) << c.from << " -> " << c.to;
}

// The raw pointers refer to objects inside the harness's world, so they are valid only between
// SetUp and TearDown.
class SpinningWheel : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, beehive_test::ShippedContentDir());
    ASSERT_NE(harness->LoadText("WheelLevel", kScene), nullptr);
    harness->Frames(1);
    wheel = harness->Get<SpinningWheelController>("Wheel");
    rotator = harness->Get<Rotator>("Wheel");
    body = harness->Get<eng::Rigidbody2D>("Wheel");
    hub = beehive::GameEvents::current();
    ASSERT_TRUE(wheel && rotator && body && hub);
  }
  void TearDown() override { harness.reset(); }

  // Degrees run counter-clockwise from the +x axis, so At(90) is (1, 2). The default distance of 1
  // keeps the finger inside the wheel's collider of radius 1.5.
  eng::Vec2 At(float degrees, float r = 1) const {
    const float a = degrees * 3.14159265f / 180;
    return {kCentre.x + r * std::cos(a), kCentre.y + r * std::sin(a)};
  }
  // The finger goes down at the first angle and stays past the tap window (the interactives input
  // reports a tap on the wheel), then moves through the others, two frames each.
  void Touch(const std::vector<float>& angles) {
    harness->Press(At(angles.front()));
    harness->Seconds(0.35f);
    // The loop starts with the angle already pressed, so the first move adds no turn and only the
    // differences between neighbouring angles count.
    for (float a : angles) {
      harness->Move(At(a));
      harness->Frames(2);
    }
  }
  void Lift() {
    // The release point is at 0 degrees wherever the finger last was, so a wheel that followed the
    // release would show up in the angle checks made after a lift.
    harness->Release(At(0));
    harness->Frames(2);
  }
  float Angle() const { return wheel->object().rotation(); }

  std::unique_ptr<beehive_test::TestWorld> harness;
  SpinningWheelController* wheel = nullptr;
  Rotator* rotator = nullptr;
  eng::Rigidbody2D* body = nullptr;
  beehive::GameEvents* hub = nullptr;
};

// Both ends are included and step is a positive size; the direction comes from comparing the ends.
// Sweep(25, -20, 5) gives n = 9 and ten angles. Adding 0.5 before the cast keeps a quotient such
// as 8.9999 from losing the last point.
std::vector<float> Sweep(float from, float to, float step) {
  std::vector<float> out;
  const int n = static_cast<int>(std::fabs((to - from) / step) + 0.5f);
  for (int i = 0; i <= n; ++i) out.push_back(from + (to > from ? step : -step) * i);
  return out;
}

TEST_F(SpinningWheel, IsLockedUntilTouchedThenFollowsTheFingerAroundItsCentre) {
  EXPECT_TRUE(body->freezesRotation());
  EXPECT_FALSE(rotator->isRotating);
  Touch(Sweep(0, 90, 5));
  EXPECT_TRUE(rotator->isRotating);
  EXPECT_FALSE(body->freezesRotation());
  EXPECT_NEAR(Angle(), 100, 0.5f) << "its start angle plus the finger's 90 degrees";
  Lift();
  EXPECT_TRUE(wheel->hasTapCancelled);
  EXPECT_FALSE(rotator->isRotating);
  EXPECT_TRUE(body->freezesRotation());
  EXPECT_NEAR(Angle(), 100, 0.5f) << "it stays where it was let go";
}

TEST_F(SpinningWheel, TheFingerJumpingMoreThan30DegreesBetweenTwoStepsTurnsNothingForThatStep) {
  struct Case {
    std::vector<float> angles;
    float turned;
  } cases[] = {
      {{0, 20, 40}, 40},        // steps of 20: followed
      {{0, 45}, 0},             // one jump of 45: ignored
      {{0, 10, 50, 60}, 20},    // the 40-degree jump in the middle is dropped, the rest counts
      {{0, -20, -40, -60}, -60},
  };
  // The cases run on the same wheel without a reset, so each is measured from where the last one
  // left it. In the third, 10 to 50 is dropped but 50 to 60 still counts, giving 10 + 10 = 20: a
  // dropped jump must still move the reference angle.
  for (const Case& c : cases) {
    const float before = Angle();
    Touch(c.angles);
    EXPECT_NEAR(beehive::SignedAngleDelta(before, Angle()), c.turned, 0.5f) << "through " << c.angles.size() << " points";
    Lift();
  }
}

TEST_F(SpinningWheel, TheRatchetClicksOnlyAfter40DegreesFromItsLastClick) {
  // The wheel stands at 10 degrees and the last click was at 0.
  Touch(Sweep(0, 25, 5));
  Lift();
  // The wheel goes from 10 up to 35 and then down to -10, so it is at most 35 degrees from the
  // last click at 0.
  Touch(Sweep(25, -20, 5));  // back and forth, never 40 degrees away from the last click
  Lift();
  EXPECT_FLOAT_EQ(rotator->lastSfxAngle, 0) << "no ratchet yet";
  Touch(Sweep(-20, 60, 5));
  // This sweep takes the wheel from -10 to 70: far enough for a click at 40, too short for another
  // at 80. The tolerance leaves room for a click landing one 5-degree step late.
  EXPECT_NEAR(beehive::SignedAngleDelta(0, rotator->lastSfxAngle), 40, 6.1f) << "the first click 40 degrees on";
  Lift();
}

TEST_F(SpinningWheel, ARotatorEventForAnotherIdLeavesTheWheelAlone) {
  hub->RotatorEnabled(4);
  hub->RestoreWheel(4);
  EXPECT_FALSE(rotator->isRotating);
  EXPECT_TRUE(body->freezesRotation());
  Touch(Sweep(0, 30, 5));
  // The wheel is turning under the finger here, so a disable event that ignored the id would stop
  // it.
  hub->RotatorDisabled(4);
  EXPECT_TRUE(rotator->isRotating);
  Lift();
}

TEST_F(SpinningWheel, TheRestoreTurnsItBackAndEndsLockedWhetherOrNotAFingerIsOnIt) {
  for (bool fingerStays : {false, true}) {
    Touch(Sweep(0, 80, 5));
    if (!fingerStays) Lift();
    hub->RestoreWheel(3);
    EXPECT_TRUE(wheel->hasTapCancelled);
    // The two waits add up to 1.1 s around a restore time of 1 s: the first check falls midway,
    // the second just after the end. The next pass relies on the wheel being back at 10 degrees
    // and locked.
    harness->Seconds(0.5f);
    EXPECT_GT(beehive::SignedAngleDelta(10, Angle()), 0) << "still on its way back";
    harness->Seconds(0.6f);
    EXPECT_NEAR(Angle(), 10, 0.01f);
    EXPECT_TRUE(body->freezesRotation());
    EXPECT_FALSE(rotator->isRotating) << (fingerStays ? "with" : "without") << " a finger on it";
    if (fingerStays) Lift();
  }
}

}  // namespace
