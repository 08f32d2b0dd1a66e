// The arc throw: the arc formula, and throws run frame by frame in a small world (the spinner, a second
// throw in flight, a target that moves away, a throw of no duration).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "game/puzzles/rotate_object.h"
#include "game/puzzles/throw.h"
#include "game/puzzles/throw_force.h"
#include "support/world_harness.h"

namespace puzzletest {
namespace {

using beehive::RotateObject;
using beehive::Throw;

TEST(ArcPoint, RisesArcHeightAtHalfWayAndDipsBelowTheLineOutsideTheFlight) {
  Throw arc;
  arc.arcHeight = 5;
  const eng::Vec3 start{0, 0, 1}, end{4, 2, 3};
  struct Case {
    float t;
    eng::Vec3 expected;
  };
  const float dip = 5 * std::sin(3.1415927f * 1.1f);  // negative
  const Case cases[] = {
      {0.0f, {0, 0, 1}},
      {0.5f, {2, 1 + 5, 2}},                  // the midpoint raised by arcHeight
      {0.25f, {1, 0.5f + 5 * std::sin(3.1415927f * 0.25f), 1.5f}},
      {1.0f, {4, 2, 3}},                      // back on the line at the target
      {1.1f, {4, 2 + dip, 3}},                // past the end: x and z stay, y sinks below the target
      {-0.1f, {0, 0 + dip, 1}},               // before the start the same way round
  };
  for (const Case& c : cases) {
    const eng::Vec3 p = arc.CalculateArcPoint(start, end, c.t);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << "t " << c.t;
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << "t " << c.t;
    EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << "t " << c.t;
  }
  EXPECT_LT(arc.CalculateArcPoint(start, end, 1.1f).y, end.y);
}

// A ball with a thrower (1 s, arc 2) and a disabled spinner (90 degrees a second), and its target.
constexpr const char* kScene = R"({"objects": [
    {"name": "Ball", "position": [0, 0], "behaviours": [
       {"type": "Throw", "throwDuration": 1, "arcHeight": 2},
       {"type": "RotateObject", "enabled": false, "rotationSpeed": 90}]},
    {"name": "Target", "position": [6, 3]},
    {"name": "Pusher", "position": [1, 1], "behaviours": [{"type": "ThrowForce", "throwTo": "Target", "pushForce": 2}]}
  ]})";

class Throwing : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything);
    ASSERT_NE(harness->LoadText("Throw", kScene), nullptr);
    harness->Frames(1);
    ball = harness->Find("Ball");
    target = harness->Find("Target");
    thrower = ball->GetBehaviour<Throw>();
    spinner = ball->GetBehaviour<RotateObject>();
  }
  std::unique_ptr<beehive_test::TestWorld> harness;
  eng::Object* ball = nullptr;
  eng::Object* target = nullptr;
  Throw* thrower = nullptr;
  RotateObject* spinner = nullptr;
};

TEST_F(Throwing, FollowsTheArcToTheTargetSpinningOnTheWayAndStopsAfterItsDuration) {
  thrower->ThrowTo(target);
  EXPECT_TRUE(spinner->enabled());
  EXPECT_TRUE(thrower->IsThrowing());
  float highest = -100;
  int frames = 0;
  while (thrower->IsThrowing() && frames < 120) {
    const eng::Vec3 p = ball->position();
    // Every step lies on the arc: the line from start to target raised by the sine of the progress.
    const float t = p.x / 6;
    if (p.x < 6) EXPECT_NEAR(p.y, 3 * t + 2 * std::sin(3.1415927f * t), 1e-3f) << "frame " << frames;
    highest = std::max(highest, p.y - 3 * t);
    harness->Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 2) << "one second of frames";
  EXPECT_NEAR(highest, 2, 0.01f) << "the peak is arcHeight above the line";
  EXPECT_FALSE(spinner->enabled()) << "the spinner stops with the throw";
  EXPECT_NEAR(ball->position().x, 6, 1e-4f);
  // The last step passed t = 1 and the ball was left there, below the target, not snapped onto it.
  EXPECT_LT(ball->position().y, 3 - 0.05f);
  // At most one frame past the end: sin(pi / 60) of the arc height below.
  EXPECT_GT(ball->position().y, 3 - 2 * std::sin(3.1415927f / 60) - 1e-3f);
  EXPECT_NE(ball->rotation(), 0) << "it turned while flying";
  const float turned = ball->rotation();
  harness->Frames(10);
  EXPECT_EQ(ball->rotation(), turned);
  EXPECT_NEAR(ball->position().x, 6, 1e-4f) << "nothing moves it once the throw is over";
}

TEST_F(Throwing, ASecondThrowInFlightStartsFromWhereTheBallIsAndKeepsSpinningUntilItEnds) {
  thrower->ThrowTo(target);
  harness->Frames(30);
  const eng::Vec3 halfway = ball->position();
  eng::Object* second = harness->Find("Pusher");  // any object serves as a target
  thrower->ThrowTo(second);
  EXPECT_TRUE(spinner->enabled());
  harness->Frames(40);
  // The first throw would have ended by now and stopped the spinner.
  EXPECT_TRUE(thrower->IsThrowing());
  EXPECT_TRUE(spinner->enabled());
  ASSERT_TRUE(harness->StepUntil([&] { return !thrower->IsThrowing(); }, 1));
  EXPECT_FALSE(spinner->enabled());
  EXPECT_NEAR(ball->position().x, 1, 1e-4f);
  // The new arc began at the halfway point: the x path ran from there to the new target.
  EXPECT_GT(halfway.x, 2.5f);
  EXPECT_LT(halfway.x, 3.5f);
}

TEST_F(Throwing, ATargetThatMovesAwayIsNotFollowed) {
  thrower->ThrowTo(target);
  harness->Frames(10);
  target->SetPosition({-5, -5, 0});
  ASSERT_TRUE(harness->StepUntil([&] { return !thrower->IsThrowing(); }, 2));
  EXPECT_NEAR(ball->position().x, 6, 1e-4f);
  EXPECT_NEAR(ball->position().y, 3, 0.11f);
}

TEST_F(Throwing, AThrowOfNoDurationEndsAtOnceWithTheSpinnerOffAndTheBallInPlace) {
  thrower->throwDuration = 0;
  spinner->SetEnabled(true);
  thrower->ThrowTo(target);
  EXPECT_FALSE(thrower->IsThrowing());
  EXPECT_FALSE(spinner->enabled());
  EXPECT_EQ(ball->position().x, 0);
  thrower->throwDuration = 1;
  thrower->ThrowTo(nullptr);  // nothing to throw to
  EXPECT_FALSE(thrower->IsThrowing());
}

TEST_F(Throwing, ThrowForcePushesBackTowardsItsStartByTheDistanceToTheTarget) {
  auto* push = harness->Get<beehive::ThrowForce>("Pusher");
  harness->Frame();
  // From (1, 1) to (6, 3): distance sqrt(29), direction from the target back to the start.
  const float d = std::sqrt(29.0f);
  EXPECT_NEAR(push->distance, d, 1e-4f);
  EXPECT_NEAR(push->pushVector.x, -5 / d * d * 2, 1e-3f);
  EXPECT_NEAR(push->pushVector.y, -2 / d * d * 2, 1e-3f);
  // The target moves: the distance follows it, the direction keeps the recorded positions.
  target->SetPosition({1, 1, 0});
  harness->Frame();
  EXPECT_NEAR(push->distance, 0, 1e-5f);
  EXPECT_NEAR(push->pushVector.x, 0, 1e-5f);
  EXPECT_NEAR(push->direction.x, -5 / d, 1e-5f);
}

}  // namespace
}  // namespace puzzletest
