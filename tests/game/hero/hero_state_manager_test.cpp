// The hero's own rules on the real test level: requests, the ground test, the arc, the barrier rule,
// platform parenting, facing and the walk's give-up timer.
#include <cmath>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "hero_level_fixture.h"

namespace herotest {
namespace {

using HeroRules = HeroLevel;

// dy is the target's height above the hero's start, negative when it lies below.
struct ToleranceCase {
  float dy, tolerance;
  bool jumps;
};

// The height difference must stay below the tolerance in both directions: with a tolerance of 1,
// 0.5 and -0.9 jump, while -1.2 and exactly 1.0 do not.
TEST_F(HeroRules, ADoubleTapJumpsOnlyWithinTheHeightTolerance) {
  const ToleranceCase cases[] = {{0.5f, 1, true}, {-0.9f, 1, true}, {1.0f, 1, false}, {-1.2f, 1, false},
                                 {1.5f, 2, true}, {2.0f, 2, false}};
  for (const auto& c : cases) {
    // Cleared by hand because a jump accepted in one row would leave the flag set for the next. No
    // frame runs between rows, so the hero never leaves the ground.
    hero->isJumping = false;
    hero->jumpHeightTolerance = c.tolerance;
    eng::log::Capture cap;
    hero->HeroJumps({1, start.y + c.dy, 0});
    EXPECT_EQ(hero->isJumping, c.jumps) << "dy " << c.dy << " tolerance " << c.tolerance;
    EXPECT_FALSE(cap.Contains("Nope State Enter")) << "no refusal is shown";
    if (c.jumps) {
      EXPECT_EQ(hero->touchPosition, (eng::Vec3{1, start.y, 0})) << "lands on the hero's own height";
    }
  }
}

// The lock and the ground test are checked one after the other. The lock is lifted before the hero
// is raised, so in the second half only being in the air can drop the walk.
TEST_F(HeroRules, RequestsAreDroppedWhileLockedOrInTheAir) {
  hero->isMovementLocked = true;
  hero->HeroMoves({2, start.y, 0});
  hero->HeroJumps({2, start.y, 0});
  EXPECT_FALSE(hero->isMoving);
  EXPECT_FALSE(hero->isJumping);
  hero->isMovementLocked = false;
  hero->object().SetPosition({0, 1, 0});  // well above the ground
  Frames(1);
  EXPECT_FALSE(hero->isGrounded());
  hero->HeroMoves({2, 1, 0});
  EXPECT_FALSE(hero->isMoving);
  // Time to fall back from y = 1 to the ground.
  Seconds(2);
  EXPECT_TRUE(hero->isGrounded());
}

// The fallback strength is 9.81. The take-off speed of about 7.67 corresponds to a jumpHeight of
// about 3 (the root of 2 * 9.81 * 3), the time to the peak is 7.67 / 9.81 = 0.78 s, and the whole
// jump takes twice that, 1.56 s.
TEST_F(HeroRules, ZeroGravityJumpsWithTheFallback) {
  eng::Physics2D::SetGravity({0, 0});
  eng::log::Capture cap;
  hero->HeroJumps({1, start.y, 0});
  Frames(1);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning, "Gravity is zero, using default fallback."));
  EXPECT_NEAR(std::sqrt(2 * 9.81f * hero->jumpHeight), 7.67f, 0.01f);
  EXPECT_NEAR(hero->timeToPeak, 0.78f, 0.01f);
  EXPECT_NEAR(hero->totalJumpTime, 1.56f, 0.01f);
  EXPECT_EQ(hero->heroBody->gravityScale, 0);
  // Gravity is set through a static call rather than on this hero, so the usual value is put back
  // before the test ends.
  eng::Physics2D::SetGravity({0, -9.81f});
}

// The target is only 0.03 away in x but 4 higher. The walk ends at once, which it could not do if
// the height counted towards the distance.
TEST_F(HeroRules, TheWalkIgnoresTheTargetsHeight) {
  hero->HeroMoves({start.x + 0.03f, start.y + 4, 0});
  Frames(2);
  EXPECT_EQ(State(), "HeroIdle");
  EXPECT_FALSE(hero->isMoving);
}

// The wall fills x 1.0 to 1.4, so the hero cannot get past x = 1 on its way to 4. The state is
// checked 0.2 s before the give-up time and again 0.2 s after it.
TEST_F(HeroRules, ABlockedWalkGivesUpAfterTimeWhileMoving) {
  eng::Object* wall = world->CreateObject("Wall");
  wall->SetPosition({1.2f, -2, 0});
  wall->AddBehaviour<eng::BoxCollider2D>()->size = {0.4f, 2};
  hero->HeroMoves({4, start.y, 0});
  // Keeps the first wait, timeWhileMoving - 0.2, well above zero, so the hero really is walking
  // when it is checked.
  ASSERT_GT(hero->timeWhileMoving, 0.5f);
  Seconds(hero->timeWhileMoving - 0.2f);
  EXPECT_EQ(State(), "HeroMove");
  EXPECT_LT(HeroPos().x, 1.0f);
  Seconds(0.4f);
  EXPECT_EQ(State(), "HeroIdle");
  EXPECT_FALSE(hero->isMoving);
}

// The hero starts to the right of the barrier. A target further right is open, while one on the
// far side or exactly on the barrier's x is closed.
TEST_F(HeroRules, TheBarrierRuleClosesTheWayAcrossAndOnTheBarrier) {
  const float bx = hero->FindClosestBarrier()->position().x;
  struct Case {
    float target;
    bool open;
  } cases[] = {{bx + 1, true}, {bx - 1, false}, {bx, false}, {5, true}};
  for (const auto& c : cases) {
    hero->touchPosition = {c.target, start.y, 0};
    EXPECT_EQ(hero->IsWayOpen(), c.open) << "target " << c.target;
  }
  hero->object().SetPosition({bx, start.y, 0});
  hero->touchPosition = {bx + 1, start.y, 0};
  EXPECT_FALSE(hero->IsWayOpen()) << "a hero standing on the barrier's x is stuck";
  world->Destroy(hero->FindClosestBarrier());
  // The barrier is looked up again only after a frame has run, so the destruction has taken
  // effect.
  Frames(1);
  EXPECT_EQ(hero->FindClosestBarrier(), nullptr);
  EXPECT_TRUE(hero->IsWayOpen()) << "no barrier never closes the way";
}

// OnPlatformCheck attaches or detaches the hero according to the static isOnPlatform flag. In both
// directions the hero's world x must stay the same although its parent changes.
TEST_F(HeroRules, PlatformParenting) {
  eng::Object* platform = world->CreateObject("Platform");
  platform->SetPosition({0, -2, 0});
  auto* body = platform->AddBehaviour<eng::Rigidbody2D>();
  body->bodyType = eng::BodyType::Kinematic;
  platform->SetActive(false);
  beehive::HeroStateManager::isOnPlatform = true;
  hero->OnPlatformCheck(body);
  EXPECT_EQ(hero->object().parent(), nullptr) << "an inactive platform changes nothing";
  platform->SetActive(true);
  hero->OnPlatformCheck(body);
  EXPECT_EQ(hero->object().parent(), platform);
  EXPECT_NEAR(HeroPos().x, start.x, 1e-4f);
  // Made kinematic by hand, so that the Dynamic type checked at the end can only come from leaving
  // the platform.
  hero->heroBody->SetBodyType(eng::BodyType::Kinematic);
  beehive::HeroStateManager::isOnPlatform = false;
  const eng::Vec3 before = HeroPos();
  hero->OnPlatformCheck(body);
  EXPECT_EQ(hero->object().parent(), nullptr);
  EXPECT_NEAR(HeroPos().x, before.x, 1e-4f);
  EXPECT_EQ(hero->heroBody->bodyType, eng::BodyType::Dynamic);
}

// The three-second waits let each jump land, so the hero stands at about -1 and then at about
// -1.6. From there a target of -1.2 lies to its right, and the direction becomes 1.
TEST_F(HeroRules, AJumpFacesTheWayItGoesFromTheHero) {
  hero->HeroJumps({-1, start.y, 0});
  EXPECT_EQ(hero->heroDirection, -1);
  Seconds(3);
  hero->HeroJumps({-1.6f, start.y, 0});  // left of the hero, though also left of the last tap
  EXPECT_EQ(hero->heroDirection, -1);
  Seconds(3);
  hero->HeroJumps({-1.2f, start.y, 0});  // right of the hero, though left of the last tap
  EXPECT_EQ(hero->heroDirection, 1);
}

// The arc runs with the body's gravity scale at 0. If the refusal left it there, the hero would
// not fall back to the ground, which the last checks require.
TEST_F(HeroRules, ARefusalDuringAnArcGivesTheHeroItsGravityBack) {
  hero->HeroJumps({1.5f, start.y, 0});
  Seconds(0.3f);
  ASSERT_EQ(State(), "HeroJump");
  ASSERT_EQ(hero->heroBody->gravityScale, 0);
  heroInput->SetNopeState(Find("Hero/ThoughtBubble/walkOnly"));
  EXPECT_EQ(State(), "HeroNope");
  EXPECT_EQ(hero->heroBody->gravityScale, hero->defaultGravityScale);
  Seconds(3);
  EXPECT_TRUE(hero->isGrounded());
  EXPECT_EQ(State(), "HeroIdle");
}

// Without the ground check object the hero counts as not grounded, and since a walk needs ground
// under the hero, the request is dropped too.
TEST_F(HeroRules, AMissingGroundCheckIsNamedAndTheHeroNeverStands) {
  hero->groundCheckObject.Reset();
  eng::log::Capture cap;
  EXPECT_FALSE(hero->isGrounded());
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning, "Hero: HeroStateManager.groundCheckObject is not set"));
  hero->HeroMoves({2, start.y, 0});
  EXPECT_FALSE(hero->isMoving);
}

}  // namespace
}  // namespace herotest
