// The key plate and the escalator step on the small level: the key or the hero holds the plate down,
// the step travels while held, the hero is refused the step until the key sits on the plate, rides it
// and is set free at the end of the ride; a saved solved plate shows the step finished.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "escalator_fixture.h"
#include "game/input/hero_input_links.h"
#include "game/mechanisms/escalator_puzzle_key_activator.h"
#include "game/mechanisms/escalator_step_controller.h"
#include "game/mechanisms/off_platform_trigger.h"

namespace esctest {
namespace {

using beehive::EscalatorPuzzleKeyActivator;

// The plate at x = -4 on the ground, the key resting at x = -7.5, the step (id 0) low at x = 1.5 with
// its end 3.5 units up, the end-of-ride trigger there and a click barrier, hidden.
class Step : public EscalatorLevelTest {
 protected:
  // The text starts with a comma because it continues the level's list of objects, so it must not
  // end with one. Positions of children are relative to their parent: the step's trigger at 0.7
  // lies at y = -1.2 while the step is low, and travels with it.
  std::string Extra() const override {
    return R"(,
  {"name": "Plate", "position": [-4, -2.9], "behaviours": [
     {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 0.4]},
     {"type": "Animator", "controller": "toggleSwitch"},
     {"type": "MovingTextureController", "movingTextures": [{"lineRenderer": "Plate/Rope", "speed": 2}]},
     {"type": "GearsAnimationController", "gears": [{"animator": "Plate/Gear", "speed": 3}]},
     {"type": "EscalatorPuzzleKeyActivator", "escalatorStep": "Step", "sfxName": "PuzzleItemInSlot"}],
   "children": [
     {"name": "Rope", "behaviours": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 3, 0]], "stripeLength": 0.2,
       "materialFloats": [{"name": "_SpeedHorizontal", "value": 0}]}]},
     {"name": "Gear", "behaviours": [{"type": "Animator", "controller": "gear"}]}]},
  {"name": "Key", "tag": "Key", "layer": "Interactives", "position": [-7.5, -2.8], "behaviours": [{"type": "Rigidbody2D"},
     {"type": "BoxCollider2D", "size": [0.4, 0.3]}]},
  {"name": "Step", "layer": "Platform", "position": [1.5, -1.9], "behaviours": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic"},
     {"type": "EscalatorStepController", "id": 0, "speedMultiplier": 25, "_escalatorStepRb": "Step", "tagretPoint": "StepEnd"}],
   "children": [
     {"name": "Look", "behaviours": [{"type": "Animator", "controller": "escalatorStep"}]},
     {"name": "Floor", "tag": "Walk", "layer": "Ground", "behaviours": [{"type": "BoxCollider2D", "size": [1.4, 0.3]}]},
     {"name": "Trigger", "position": [0, 0.7], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.8, 0.6]},
       {"type": "HeroPlatformTrigger", "platformID": 0, "platformRb": "Step", "isJumpOnPlatformAllowed": true, "isHeroKinematic": false}]}]},
  {"name": "StepEnd", "position": [1.5, 0.9]},
  {"name": "EndOfRide", "position": [1.5, 2.45], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1.4, 0.3]},
     {"type": "OffPlatformTrigger", "platform": "Step", "platformId": 0, "clickBarrier": "Barrier"}]},
  {"name": "Barrier", "tag": "ClickBarrier", "active": false, "position": [3.2, 1]})";
  }
  void SetUp() override {
    // The base class has to load the level first, as the lookups below search in it.
    EscalatorLevelTest::SetUp();
    plate = Find("Plate")->GetBehaviour<EscalatorPuzzleKeyActivator>();
    // The plate gets its sound player by hand; the tests that look for its clips in the log depend
    // on this.
    plate->sfxManager = sounds;
    step = Find("Step")->GetBehaviour<beehive::EscalatorStepController>();
    stepAnimator = Find("Step/Look")->GetBehaviour<eng::Animator>();
    plateAnimator = Find("Plate")->GetBehaviour<eng::Animator>();
    key = Find("Key")->GetBehaviour<eng::Rigidbody2D>();
    ASSERT_TRUE(plate && step && stepAnimator && plateAnimator && key);
  }
  // The key dropped onto the plate (as the drag puzzle leaves it), or taken away from it.
  void DropKey() {
    // The plate's trigger spans x -4.5 to -3.5 and y -3.1 to -2.7. At y = -2.75 the key, 0.3 tall,
    // reaches down to -2.9 and so overlaps the trigger at once. The velocity is cleared so that no
    // earlier motion carries the key off again.
    key->SetPosition({-4, -2.75f});
    key->SetVelocity({0, 0});
  }
  void TakeKey() { key->SetPosition({-7.5f, -2.8f}); }
  float StepY() const { return step->object().position().y; }
  // Rope and gear speeds are read where they take effect, on the line renderer's material and on
  // the animator. Held, they equal the plate's settings in Extra(), 2 and 3; released, they are 0.
  float RopeSpeed() const { return Find("Plate/Rope")->GetBehaviour<eng::LineRenderer>()->GetFloat("_SpeedHorizontal", -1); }
  float GearSpeed() const { return Find("Plate/Gear")->GetBehaviour<eng::Animator>()->speed; }

  EscalatorPuzzleKeyActivator* plate = nullptr;
  beehive::EscalatorStepController* step = nullptr;
  eng::Animator* stepAnimator = nullptr;
  eng::Animator* plateAnimator = nullptr;
  eng::Rigidbody2D* key = nullptr;
};

TEST_F(Step, TheStepWaitsUntilThePlateIsHeld) {
  // The flag is static, so this also catches a value left over from an earlier level.
  EXPECT_FALSE(EscalatorPuzzleKeyActivator::isKeyOnActivator);
  EXPECT_FALSE(beehive::HeroInputLinks::KeyOnActivator());
  EXPECT_FLOAT_EQ(RopeSpeed(), 0);
  EXPECT_FLOAT_EQ(GearSpeed(), 0) << "ropes and gears stand on the first frame";
  const float y = StepY();
  Seconds(1);
  EXPECT_NEAR(StepY(), y, 1e-4f);
}

// The refusal depends on the key, not on the step's trigger, which does allow jumping: the reason
// given is the unsolved puzzle. The later test with the key in place makes the same double tap and
// is let through.
TEST_F(Step, JumpingAtTheStepBeforeTheKeySitsOnThePlateIsRefused) {
  harness->DoubleTap({1.5f, -1.8f});
  Seconds(0.5f);
  EXPECT_EQ(hero->StateName(), "HeroNope");
  ASSERT_NE(hero->heroNopeReason.get(), nullptr);
  EXPECT_EQ(hero->heroNopeReason->name, "needToSolvePuzzle");
  Seconds(2);
  EXPECT_FALSE(beehive::HeroStateManager::isOnPlatform);
}

TEST_F(Step, TheKeyOnThePlateMovesTheStepAndLetsTheHeroJumpAtIt) {
  // The effects come in two checks. Animators, rope, gear and jump tolerance have changed after
  // 0.1 s, while the key flag is looked at half a second later.
  DropKey();
  Seconds(0.1f);
  EXPECT_TRUE(stepAnimator->GetBool("IsMoving"));
  EXPECT_TRUE(plateAnimator->GetBool("ToggleOn"));
  EXPECT_FALSE(plateAnimator->GetBool("ToggleOff"));
  EXPECT_FLOAT_EQ(RopeSpeed(), 2);
  EXPECT_FLOAT_EQ(GearSpeed(), 3);
  EXPECT_FLOAT_EQ(hero->jumpHeightTolerance, 2) << "the key lets the hero jump higher";
  Seconds(0.5f);
  EXPECT_TRUE(EscalatorPuzzleKeyActivator::isKeyOnActivator);
  EXPECT_TRUE(beehive::HeroInputLinks::KeyOnActivator());
  // Contains() would be satisfied by one line or by ten, so the lines are counted. A key that
  // settles on the plate must not play its sound again.
  int landings = 0;
  for (const std::string& line : log.Texts())
    if (line.find("Playing clip 'PuzzleActionsSFX_PuzzleItemInSlot") != std::string::npos) ++landings;
  EXPECT_EQ(landings, 1) << "the landing sounds once";
  EXPECT_GT(StepY(), -1.85f) << "the step travels";

  // Clearing the log makes sure that the jump message found below belongs to this double tap.
  log.Clear();
  harness->DoubleTap({1.5f, StepY() + 0.12f});  // where the rising step will be as the taps are counted
  Seconds(0.4f);
  EXPECT_TRUE(log.Contains("Hero can jump")) << "with the key in place the hero may jump at the step";
  EXPECT_NE(hero->StateName(), "HeroNope");
  // The step has 2.8 units to go, from y = -1.9 to 0.9. The key still holds the plate when the
  // wait ends, so it is the target that stops the step and not a release.
  Seconds(6);
  EXPECT_NEAR(StepY(), 0.9f, 0.05f) << "the step stops at its end";
  EXPECT_NEAR(Find("Step")->GetBehaviour<eng::Rigidbody2D>()->velocity().y, 0, 1e-4f);
}

TEST_F(Step, TheHeroRidesTheStepToTheEndOfTheRide) {
  // The hero is placed by hand because a jump would be refused without the key. The step's floor
  // has its top at y = -1.75, so he starts 0.01 above it, and he must be aboard before DropKey()
  // sets the step moving.
  hero->heroBody->SetPosition({1.5f, -1.74f});  // standing on the step
  ASSERT_TRUE(harness->StepUntil([&] { return beehive::HeroStateManager::isOnPlatform; }, 1));
  EXPECT_TRUE(hero->isMovementLocked);
  EXPECT_EQ(hero->object().parent(), &step->object());
  DropKey();
  // The barrier starts hidden and is shown by the end-of-ride trigger, so its appearance marks the
  // moment the ride ends.
  ASSERT_TRUE(harness->StepUntil([&] { return Find("Barrier")->activeSelf(); }, 8)) << "the ride ends";
  EXPECT_FALSE(beehive::HeroStateManager::isOnPlatform);
  EXPECT_FALSE(hero->isMovementLocked);
  EXPECT_EQ(hero->object().parent(), nullptr);
  EXPECT_TRUE(stepAnimator->GetBool("IsFinished"));
  // The height is measured and not taken as 0.9, because the hero can touch the end trigger before
  // the step reaches its target. The key stays on the plate, so the step standing still afterwards
  // is due to its finished state.
  const float endY = StepY();
  EXPECT_GT(endY, 0.3f) << "the ride went up";
  Seconds(1);
  EXPECT_NEAR(StepY(), endY, 0.01f) << "a finished step stands";
  EXPECT_GT(HeroPos().y, endY) << "the hero stays up there, on the step";
}

TEST_F(Step, TakingTheKeyOffReleasesThePlate) {
  DropKey();
  Seconds(0.8f);
  ASSERT_TRUE(EscalatorPuzzleKeyActivator::isKeyOnActivator);
  // Everything that the key switched on has to be undone: key flag, animators, rope, gear and the
  // jump tolerance, which goes from 2 back to 1.
  TakeKey();
  Seconds(0.2f);
  EXPECT_FALSE(EscalatorPuzzleKeyActivator::isKeyOnActivator);
  EXPECT_FALSE(stepAnimator->GetBool("IsMoving"));
  EXPECT_TRUE(plateAnimator->GetBool("ToggleOff"));
  EXPECT_FLOAT_EQ(RopeSpeed(), 0);
  EXPECT_FLOAT_EQ(GearSpeed(), 0);
  EXPECT_FLOAT_EQ(hero->jumpHeightTolerance, 1);
  // The height is taken after the release has been noticed, so the 0.02 allowance covers a small
  // drift and not the way travelled before.
  const float y = StepY();
  Seconds(0.5f);
  EXPECT_NEAR(StepY(), y, 0.02f) << "the step stops";
}

TEST_F(Step, TheHeroOnThePlateMovesTheStepButIsNoKey) {
  harness->Tap({-4, -3.1f});
  ASSERT_TRUE(harness->StepUntil([&] { return hero->isOnActivator; }, 4));
  EXPECT_TRUE(stepAnimator->GetBool("IsMoving"));
  EXPECT_TRUE(plateAnimator->GetBool("ToggleOn"));
  EXPECT_TRUE(log.Contains("Playing clip 'HeroSFX_Surprised"));
  // A key has set the flag by 0.6 s after it lands, so a full second is enough to show that the
  // hero's weight does not set it.
  Seconds(1);
  EXPECT_FALSE(EscalatorPuzzleKeyActivator::isKeyOnActivator);
  // Walking away is checked on hero->isOnActivator, so the test goes on as soon as he is off the
  // plate and does not wait for the end of the walk.
  harness->Tap({-7, -3.1f});
  ASSERT_TRUE(harness->StepUntil([&] { return !hero->isOnActivator; }, 4));
  EXPECT_FALSE(stepAnimator->GetBool("IsMoving"));
}

TEST_F(Step, TheEndOfTheRideIgnoresAHeroArrivingWithAnotherStep) {
  auto* end = Find("EndOfRide")->GetBehaviour<beehive::OffPlatformTrigger>();
  auto* heroCollider = hero->object().GetBehaviour<eng::Collider2D>();
  // The state of a riding hero is set by hand, so that the first call has something to undo if it
  // wrongly accepts the other id. The level's step has id 0; with 3 nothing may change, and with 0
  // the same call frees the hero, lowers his tolerance to 1 and finishes the step.
  beehive::HeroStateManager::isOnPlatform = true;
  hero->isMovementLocked = true;
  hero->jumpHeightTolerance = 2;
  end->platformId = 3;
  end->OnTriggerEnter2D(heroCollider);
  EXPECT_TRUE(beehive::HeroStateManager::isOnPlatform);
  EXPECT_TRUE(hero->isMovementLocked);
  EXPECT_FALSE(Find("Barrier")->activeSelf());
  end->platformId = 0;
  end->OnTriggerEnter2D(heroCollider);
  EXPECT_FALSE(beehive::HeroStateManager::isOnPlatform);
  EXPECT_FALSE(hero->isMovementLocked);
  EXPECT_FLOAT_EQ(hero->jumpHeightTolerance, 1);
  EXPECT_TRUE(stepAnimator->GetBool("IsFinished"));
  EXPECT_FALSE(stepAnimator->GetBool("IsMoving"));
  EXPECT_TRUE(Find("Barrier")->activeSelf());
}

TEST_F(Step, ALevelLoadedWithTheKeyOnThePlateShowsTheStepFinishedAtItsEnd) {
  auto* hub = beehive::GameEvents::current();
  // A saved false has to leave the step as the level built it; only true moves it.
  hub->DragPuzzleDataUpdate(false);
  EXPECT_FALSE(stepAnimator->GetBool("IsFinished"));
  EXPECT_NEAR(StepY(), -1.9f, 1e-4f);
  // The key lies far from the plate here, so the finished step comes from the event alone. The
  // animator flags are set within the call, while the position is given half a second.
  hub->DragPuzzleDataUpdate(true);
  EXPECT_TRUE(stepAnimator->GetBool("IsFinished"));
  EXPECT_FALSE(stepAnimator->GetBool("IsMoving"));
  Seconds(0.5f);
  EXPECT_NEAR(StepY(), 0.9f, 1e-3f);
}

}  // namespace
}  // namespace esctest
