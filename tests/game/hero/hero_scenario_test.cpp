// The hero played through touches on the real test level: walks, jumps, refusals, pushing, gating.
#include <cmath>

#include "engine/physics/rigidbody2d.h"
#include "game/input/input_manager.h"
#include "hero_level_fixture.h"

namespace herotest {

// Looks at the hero's body in the same physics step, right after the hero's own step ran.
class JumpEndProbe : public eng::Behaviour {
  // The probe records the end of a jump once, as the change of isJumping from true to false
  // between two physics steps. After that it ignores every further step, so a later jump cannot
  // overwrite the recorded values.
  ENG_BEHAVIOUR(JumpEndProbe)
 public:
  static void Declare(eng::FieldTable<eng::Behaviour>&) {}
  beehive::HeroStateManager* hero = nullptr;
  bool wasJumping = false, ended = false;
  eng::Vec2 endPosition, endVelocity;
  void FixedUpdate() override {
    // The probe stays idle until the test hands it a hero.
    if (!hero || ended) return;
    if (wasJumping && !hero->isJumping) {
      ended = true;
      endPosition = hero->heroBody->position();
      endVelocity = hero->heroBody->velocity();
    }
    // Stored last, so that the next step compares against this step's value.
    wasJumping = hero->isJumping;
  }
};
ENG_REGISTER(JumpEndProbe)

namespace {

using HeroScenario = HeroLevel;

class WalkTarget : public HeroLevel, public ::testing::WithParamInterface<float> {};

// The final x is measured against the requested x, and the request in turn against the tapped x,
// so an error in turning the touch into a world point shows apart from an error in the walk.
TEST_P(WalkTarget, ASingleTapWalksTheHeroToTheTappedX) {
  const float x = GetParam();
  Tap(kGroundAt(x));
  // A press is not acted on at once: the input waits to see whether another follows. Two presses
  // 0.25 s apart make a jump and 0.35 s apart two walks, so 0.4 s is enough for the window to
  // close.
  Seconds(0.4f);
  ASSERT_EQ(requests.moves.size(), 1u);
  EXPECT_TRUE(requests.jumps.empty());
  EXPECT_EQ(State(), "HeroMove");
  Seconds(6);
  EXPECT_EQ(State(), "HeroIdle");
  const float error = std::fabs(HeroPos().x - requests.moves[0].x);
  EXPECT_LE(error, 0.05f) << "ended at " << HeroPos().x;
  EXPECT_NEAR(requests.moves[0].x, x, 0.02f);
  RecordProperty("final_x_error", std::to_string(error));
  std::printf("walk to %.2f: final x error %.4f\n", x, error);
}

INSTANTIATE_TEST_SUITE_P(Targets, WalkTarget, ::testing::Values(2.0f, -1.2f, 0.6f));

// The landing is compared exactly, with no tolerance, so it must be read from the body in the very
// physics step that ends the jump. The arc's height is only sampled once per frame and gets a
// tolerance of 0.3.
TEST_F(HeroScenario, TwoPressesAQuarterSecondApartJumpAndLandExactlyAtTheTappedXOnTheStartHeight) {
  const eng::Vec2 target = kGroundAt(1.5f);
  Presses(target, 2, 0.25f);
  ASSERT_EQ(requests.jumps.size(), 1u);
  EXPECT_TRUE(requests.moves.empty());
  auto* body = hero->heroBody.get();
  ASSERT_NE(body, nullptr);
  auto* probe = world->CreateObject("JumpEndProbe")->AddBehaviour<JumpEndProbe>();
  probe->hero = hero;
  // Seeded by hand, so that an end on the probe's very first step would still count as a change.
  probe->wasJumping = hero->isJumping;
  // Follow the arc until the jump ends on a physics step.
  float apex = HeroPos().y;
  for (int frames = 0; !probe->ended && frames < 240; ++frames) {
    Frames(1);
    apex = std::max(apex, HeroPos().y);
  }
  ASSERT_TRUE(probe->ended);
  // The landing x is the requested one, but the height is the hero's own take-off height, not the
  // tapped y.
  EXPECT_EQ(probe->endPosition, (eng::Vec2{requests.jumps[0].x, hero->heroStartPosition.y}));
  EXPECT_EQ(probe->endVelocity, (eng::Vec2{0, 0}));
  EXPECT_NEAR(hero->heroStartPosition.y, start.y, 1e-4f) << "the hero took off from where it stood";
  EXPECT_NEAR(probe->endPosition.x, target.x, 0.02f);
  EXPECT_NEAR(apex - start.y, hero->jumpHeight, 0.3f) << "the arc rises by about jumpHeight";
  std::printf("jump end (%.5f, %.5f) velocity (%g, %g), apex %.3f above start\n", probe->endPosition.x,
              probe->endPosition.y, probe->endVelocity.x, probe->endVelocity.y, apex - start.y);
  Seconds(0.5f);
  EXPECT_EQ(State(), "HeroIdle");
  EXPECT_NEAR(HeroPos().x, probe->endPosition.x, 1e-3f) << "and stays there";
}

TEST_F(HeroScenario, PressesFurtherApartThanTheWindowAreTwoWalks) {
  Presses(kGroundAt(1.0f), 2, 0.35f);
  EXPECT_EQ(requests.moves.size(), 2u);
  EXPECT_TRUE(requests.jumps.empty());
}

// Three presses within 0.16 s are neither a walk nor a jump, so no request at all is sent and the
// hero stays where it was.
TEST_F(HeroScenario, ThreeQuickPressesDoNothing) {
  Presses(kGroundAt(2.0f), 3, 0.08f);
  Seconds(1);
  EXPECT_TRUE(requests.moves.empty());
  EXPECT_TRUE(requests.jumps.empty());
  EXPECT_EQ(State(), "HeroIdle");
  EXPECT_NEAR(HeroPos().x, start.x, 1e-3f);
}

TEST_F(HeroScenario, ADoubleTapFarAboveTheHeroDoesNotJump) {
  // Guards the setup: if the ledge lay within the height tolerance, the jump would be allowed and
  // the test would prove nothing.
  ASSERT_GT(kLedge.y - start.y, hero->jumpHeightTolerance);
  Presses(kLedge, 2, 0.2f);
  ASSERT_EQ(requests.jumps.size(), 1u) << "the input sends the jump; the hero turns it down";
  EXPECT_FALSE(hero->isJumping);
  Seconds(0.5f);
  EXPECT_EQ(State(), "HeroIdle");
  EXPECT_NEAR(HeroPos().y, start.y, 1e-3f);
  EXPECT_NEAR(HeroPos().x, start.x, 1e-3f);
}

// Here the input itself turns the double tap down, so no jump request goes out. For a target that
// is too high the request is sent and the hero drops it without showing a thought.
TEST_F(HeroScenario, ADoubleTapOnWalkOnlyGroundShowsTheWalkOnlyThought) {
  eng::Object* walkOnly = Find("Hero/ThoughtBubble/walkOnly");
  ASSERT_NE(walkOnly, nullptr);
  EXPECT_FALSE(walkOnly->activeSelf());
  Presses(kWalkOnly, 2, 0.2f);
  EXPECT_TRUE(requests.jumps.empty());
  EXPECT_EQ(State(), "HeroNope");
  EXPECT_EQ(hero->heroNopeReason.get(), walkOnly);
  EXPECT_TRUE(walkOnly->activeSelf());
  EXPECT_NEAR(HeroPos().x, start.x, 1e-3f);
  Seconds(3);
  EXPECT_EQ(State(), "HeroIdle") << "back to idle once the refusal has played";
}

TEST_F(HeroScenario, ASingleTapOnWalkOnlyGroundWalks) {
  Tap(kWalkOnly);
  Seconds(0.4f);
  ASSERT_EQ(requests.moves.size(), 1u);
  EXPECT_NE(State(), "HeroNope");
}

// Unlike a plain wall, which changes only the pose, the handle changes the state itself: the walk
// ends, isMoving falls and the hero carries on in HeroPush.
TEST_F(HeroScenario, WalkingIntoTheRotatorHandleSwitchesToPushing) {
  eng::Object* handle = Find("Level/Rotator/RotatorHandle");
  ASSERT_NE(handle, nullptr);
  // Taken before the tap, since the handle moves as soon as the pushing starts.
  const float handleStart = handle->position().x;
  Tap(kGroundAt(3.8f));
  bool pushed = false;
  for (int i = 0; i < 300 && !pushed; ++i) {
    Frames(1);
    pushed = State() == "HeroPush";
  }
  ASSERT_TRUE(pushed);
  EXPECT_TRUE(hero->isHanldeColliding);
  EXPECT_FALSE(hero->isMoving);
  Seconds(1);
  EXPECT_GT(handle->position().x, handleStart) << "the hero moves the handle along";
}

// The same tap is repeated once interaction is allowed again, which shows that the flag alone kept
// the first one from counting.
TEST_F(HeroScenario, APressWhileInteractionIsBlockedIsNotCounted) {
  auto* ui = beehive::UIManager::instance();
  ASSERT_NE(ui, nullptr);
  ui->isGameInteractionAllowed = false;
  Tap(kGroundAt(2.0f));
  EXPECT_FALSE(heroInput->tapInProgress);
  Seconds(1);
  EXPECT_TRUE(requests.moves.empty());
  EXPECT_NEAR(HeroPos().x, start.x, 1e-3f);
  ui->isGameInteractionAllowed = true;
  Tap(kGroundAt(2.0f));
  Seconds(0.4f);
  EXPECT_EQ(requests.moves.size(), 1u);
}

// The flag stops new presses from counting but does not cancel a window already open. The first
// tap therefore still walks, the second neither turns it into a jump nor adds a walk, and the last
// one leaves the count at 1.
TEST_F(HeroScenario, HeroActionsOffStopCountingButATapAlreadyCountingStillFires) {
  Tap(kGroundAt(1.0f));
  ASSERT_TRUE(heroInput->tapInProgress);
  heroInput->isHeroActionsAllowed = false;
  Tap(kGroundAt(1.0f));  // not counted: stays a single tap
  Seconds(0.4f);
  EXPECT_EQ(requests.moves.size(), 1u);
  EXPECT_TRUE(requests.jumps.empty());
  Tap(kGroundAt(2.0f));
  Seconds(0.4f);
  EXPECT_EQ(requests.moves.size(), 1u);
}

TEST_F(HeroScenario, TheTapIsEvaluatedWhereThePointerIsWhenTheWindowCloses) {
  // A mouse click, then the pointer moves on before the window closes.
  const eng::Vec2 a = Screen(kGroundAt(-1.0f)), b = Screen(kGroundAt(2.5f));
  // Press and release take six frames in all, well inside the window, so the pointer is already at
  // the second point when the tap is evaluated. The walk must then go to 2.5, not to -1.
  input->MouseButton(1, true, a);
  Frames(3);
  input->MouseButton(1, false, a);
  Frames(3);
  input->MouseMove(b);
  Seconds(0.4f);
  ASSERT_EQ(requests.moves.size(), 1u);
  EXPECT_NEAR(requests.moves[0].x, 2.5f, 0.02f);
}

TEST_F(HeroScenario, AJumpAcrossTheClickBarrierHasNoArc) {
  // Walk close to the barrier first so that a jump across it passes the height test.
  hero->object().SetPosition({kBarrierX + 0.6f, start.y, 0});
  // Gives the hero time to settle after being placed by hand, before the presses start.
  Seconds(0.3f);
  Presses(kGroundAt(kBarrierX - 0.8f), 2, 0.2f);
  // The request does reach the hero. It is the barrier between x + 0.6 and x - 0.8 that keeps the
  // arc from starting, so the hero must still be at its placed x afterwards.
  ASSERT_EQ(requests.jumps.size(), 1u);
  EXPECT_FALSE(hero->isJumping);
  Seconds(0.3f);
  EXPECT_EQ(State(), "HeroIdle");
  EXPECT_NEAR(HeroPos().x, kBarrierX + 0.6f, 1e-3f);
}

TEST_F(HeroScenario, TheHeroAndItsInputStopListeningAtTheirFirstDisableEvenWhenEnabledAgain) {
  // The input manager's press handlers end; enabling the hero actions again (as a map change does)
  // brings no walk back.
  heroInput->SetEnabled(false);
  // Enabling the component again must not bring its handlers back.
  heroInput->SetEnabled(true);
  // With the action map on as well, a disabled map cannot be the reason why the tap brings no
  // walk.
  beehive::InputManager::playerInput->Hero().Get().Enable();
  Tap(kGroundAt(1.0f));
  Seconds(0.4f);
  EXPECT_TRUE(requests.moves.empty());
  // The hero's hub handlers end too: the hub's requests reach only the test's log.
  beehive::GameEvents* hub = beehive::GameEvents::current();
  // Two listeners: the hero and the test's own request log. After the hero's first disable only
  // the log is left, even though the hero is enabled again.
  EXPECT_EQ(hub->onHeroMoves.Count(), 2u);
  hero->SetEnabled(false);
  hero->SetEnabled(true);
  EXPECT_EQ(hub->onHeroMoves.Count(), 1u);
  // Raised directly on the hub, since the input no longer sends anything. The log counts it while
  // the hero stays still.
  hub->HeroMoves(eng::Vec3{2, start.y, 0});
  EXPECT_EQ(requests.moves.size(), 1u);
  EXPECT_FALSE(hero->isMoving);
}

}  // namespace
}  // namespace herotest
