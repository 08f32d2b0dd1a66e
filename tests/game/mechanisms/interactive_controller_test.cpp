// Tappable decorations: a tap with the decoration's id shakes it, plays its sound and shows its effect.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/mechanisms/interactive_controller.h"
#include "support/world_harness.h"

namespace {

using beehive::InteractiveController;

// Loads a small world with two tappable objects that differ in their settings: Plant (201) idles
// at speed 0.25 and has an effect child, Rock (202) has shouldAnimateOnTouch off and names no idle
// speed. A tap is raised as a game event carrying an id, and the tests read the result from the
// animator, the child's active flag and the captured log, stepping simulated time in between.
class Tappable : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kAudio, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    // Leaves starts inactive, so a test that finds it active knows the tap switched it on.
    harness->LoadText("Tappables", R"({"objects": [
      {"name": "Sounds", "behaviours": [{"type": "SFXManager", "soundListsFile": "sounds/sfx_sound_lists.json"}]},
      {"name": "Plant", "tag": "Interactive", "behaviours": [
         {"type": "Animator", "controller": "tappable"},
         {"type": "InteractiveContoller", "id": 201, "animator": "Plant", "idleAnimationSpeed": 0.25,
          "vfx": "Plant/Leaves", "sfxName": "InteractivePlant", "volume": 0.8}],
       "children": [{"name": "Leaves", "active": false, "behaviours": [{"type": "ParticleSystem", "duration": 1.5}]}]},
      {"name": "Rock", "tag": "Interactive", "behaviours": [
         {"type": "Animator", "controller": "tappable"},
         {"type": "InteractiveContoller", "id": 202, "animator": "Rock", "shouldAnimateOnTouch": false,
          "sfxName": "InteractiveJar"}]}]})");
    harness->Frames(2);
    plant = harness->Get<InteractiveController>("Plant");
    rock = harness->Get<InteractiveController>("Rock");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
    // pointers unchecked.
    ASSERT_NE(plant, nullptr);
    ASSERT_NE(rock, nullptr);
    // No game manager here to hand over the sound player.
    plant->sfxManager = rock->sfxManager = harness->Get<beehive::SFXManager>("Sounds");
  }
  void Tap(int id) { beehive::GameEvents::current()->InteractiveClick(id); }
  eng::Animator& Anim(InteractiveController* c) { return *c->animator; }
  bool LeavesShown() { return harness->Find("Plant/Leaves")->activeSelf(); }

  // Declared before the world, so it already captures while SetUp builds the world and is
  // destroyed after it.
  eng::log::Capture log;
  std::unique_ptr<beehive_test::TestWorld> harness;
  InteractiveController* plant = nullptr;
  InteractiveController* rock = nullptr;
};

TEST_F(Tappable, IdlesAtItsOwnSpeedUntilTapped) {
  EXPECT_FLOAT_EQ(Anim(plant).speed, 0.25f);
  EXPECT_FLOAT_EQ(Anim(rock).speed, 0.0f) << "the default idle speed holds it still";
  EXPECT_EQ(Anim(plant).GetCurrentStateName(), "Idle");
}

TEST_F(Tappable, ATapShakesForAMomentPlaysTheSoundAndShowsTheEffectForItsDuration) {
  // The checks before the first frame step need the controller to react inside the event call, not
  // in a later update.
  Tap(201);
  EXPECT_TRUE(log.Contains("Playing clip 'MiscSFX_InteractivePlant"));
  EXPECT_TRUE(Anim(plant).GetBool("isShaking"));
  EXPECT_FLOAT_EQ(Anim(plant).speed, 1.0f);
  EXPECT_TRUE(LeavesShown());
  // The bool changes at once, but the animator needs frames to follow it from Idle to Shake.
  harness->Frames(2);
  EXPECT_EQ(Anim(plant).GetCurrentStateName(), "Shake");
  harness->Seconds(0.75f);
  EXPECT_FALSE(Anim(plant).GetBool("isShaking")) << "0.7 s of shaking";
  EXPECT_FLOAT_EQ(Anim(plant).speed, 0.25f);
  EXPECT_TRUE(LeavesShown()) << "the effect runs its 1.5 s after the shake";
  // The 0.7 s shake and the 1.5 s effect add up to 2.2 s; this step brings the time since the tap
  // to 2.25 s plus two frames, just past the end.
  harness->Seconds(1.5f);
  EXPECT_FALSE(LeavesShown());
  EXPECT_FALSE(plant->IsAnimating());
}

TEST_F(Tappable, OtherIdsLeaveItAlone) {
  // 202 is Rock's id and 7 is nobody's. Rock's tap does play a clip, so the log check names
  // Plant's.
  Tap(202);
  Tap(7);
  EXPECT_FALSE(Anim(plant).GetBool("isShaking"));
  EXPECT_FALSE(LeavesShown());
  EXPECT_FALSE(log.Contains("MiscSFX_InteractivePlant"));
}

TEST_F(Tappable, TappingAgainWhileItShakesRestartsTheShakeAndTheEffect) {
  Tap(201);
  harness->Seconds(0.5f);
  Tap(201);
  harness->Seconds(0.5f);  // 1 s after the first tap, 0.5 s after the second
  EXPECT_TRUE(Anim(plant).GetBool("isShaking")) << "the second tap started a new 0.7 s";
  harness->Seconds(0.25f);
  EXPECT_FALSE(Anim(plant).GetBool("isShaking"));
  // Now 2.05 s after the second tap and 2.55 s after the first. An effect timed from the first tap
  // would have ended at 2.2 s; the next 0.3 s reaches 2.35 s after the second.
  harness->Seconds(1.3f);
  EXPECT_TRUE(LeavesShown()) << "the effect's time counts from the second tap";
  harness->Seconds(0.3f);
  EXPECT_FALSE(LeavesShown());
}

TEST_F(Tappable, ADecorationThatDoesNotAnimateOnlySounds) {
  Tap(202);
  EXPECT_TRUE(log.Contains("Playing clip 'MiscSFX_InteractiveJar"));
  EXPECT_FALSE(Anim(rock).GetBool("isShaking"));
  EXPECT_FLOAT_EQ(Anim(rock).speed, 0.0f);
  EXPECT_FALSE(rock->IsAnimating());
}

TEST_F(Tappable, ADisabledDecorationNoLongerListens) {
  plant->SetEnabled(false);
  // No frame runs after the disabling, so it has to take effect immediately.
  Tap(201);
  EXPECT_FALSE(Anim(plant).GetBool("isShaking"));
}

}  // namespace

namespace {

// The greeter's plant as a player meets it: a finger tap on its leaves through the input layer.
TEST(TappableByTouch, ATapOnTheDecorationsColliderShakesIt) {
  beehive_test::TestWorld harness(beehive_test::kEverything, "", beehive_test::ShippedContentDir());
  harness.quitAtEnd = true;
  // The collider and the Interactive tag sit on a child while the controller sits on its parent,
  // so a hit on Leaves has to lead up to Plant's id. The colliders cover x 1.5 to 2.5 and -2.5 to
  // -1.5, so one tap cannot touch both.
  ASSERT_NE(harness.LoadText("Tappables", R"({"objects": [
    {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
    {"name": "Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
    {"name": "InputReader", "behaviours": [{"type": "InputReader"}]},
    {"name": "InteractivesInputManager", "behaviours": [{"type": "InteractivesInputManager"}]},
    {"name": "UIManager", "behaviours": [{"type": "UIManager", "isGameInteractionAllowed": true}]},
    {"name": "Plant", "position": [2, 0], "behaviours": [
       {"type": "Animator", "controller": "tappable"},
       {"type": "InteractiveContoller", "id": 201, "animator": "Plant", "sfxName": "InteractivePlant"}],
     "children": [{"name": "Leaves", "tag": "Interactive", "behaviours": [{"type": "BoxCollider2D", "size": [1, 1.5]}]}]},
    {"name": "Stone", "position": [-2, 0], "behaviours": [
       {"type": "Animator", "controller": "tappable"},
       {"type": "InteractiveContoller", "id": 202, "animator": "Stone"}],
     "children": [{"name": "Face", "tag": "Interactive", "behaviours": [{"type": "BoxCollider2D", "size": [1, 1]}]}]}]})"),
            nullptr);
  harness.Frames(2);
  auto* plant = harness.Get<InteractiveController>("Plant");
  auto* stone = harness.Get<InteractiveController>("Stone");
  ASSERT_NE(plant, nullptr);
  ASSERT_NE(stone, nullptr);
  harness.TapObject("Plant/Leaves");
  // The tap takes some frames to pass through the input objects, so the flag is polled. Polling
  // stops as soon as the flag is seen, which lets the 0.8 s below outlast the 0.7 s shake.
  ASSERT_TRUE(harness.StepUntil([&] { return plant->animator->GetBool("isShaking"); }, 0.6f))
      << "the tap reached the decoration by its id";
  EXPECT_FALSE(stone->animator->GetBool("isShaking")) << "only the tapped decoration shakes";
  harness.Seconds(0.8f);
  EXPECT_FALSE(plant->animator->GetBool("isShaking"));
}

}  // namespace
