// The honey conveyor on a small scene of its own, played through the input layer: the switch refused
// until the cog sits in its slot, then the belt and the jar spawner switched together; jars landing,
// filled under the honey tap while the belt pauses, collected; Dorur's cutscene plugging the toggle
// switch's activator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/surface_effector2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/timeline/timeline_director.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/mechanisms/toggle_switch_controller.h"
#include "game/puzzles/activate_jar_filling_trigger.h"
#include "game/puzzles/conveyor_controller.h"
#include "game/puzzles/conveyor_switch_activator_trigger.h"
#include "game/ui/in_game_btn.h"
#include "shaft_puzzle_scene.h"
#include "support/world_harness.h"

namespace {

using beehive::ConveyorController;

// Stores the calls in order, so a test can compare the whole list and notice an extra or missing
// one. The hub holds this object's address between SetUp and TearDown.
struct ConveyorEvents {
  std::vector<std::pair<int, bool>> allowed;
  std::vector<int> timelines;
  void Allow(int id, bool on) { allowed.push_back({id, on}); }
  void Timeline(int id) { timelines.push_back(id); }
};

class HoneyConveyor : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    ASSERT_NE(harness->LoadText("Conveyor", shafttest::ConveyorScene()), nullptr);
    harness->Frames(2);
    conveyor = harness->Get<ConveyorController>("Conveyor");
    ASSERT_NE(conveyor, nullptr);
    // The test level has no game manager to hand the sound player over.
    auto* sounds = harness->Get<beehive::SFXManager>("Sounds");
    // The slot, the tap and the switch each hold a sound player of their own. Without it the tests
    // that look for "Playing clip" lines in the log would have nothing to find.
    harness->Get<beehive::ConveyorSwitchActivatorTrigger>("CogSlot")->sfxManager = sounds;
    harness->Get<beehive::ActivateJarFillingTrigger>("HoneyTap")->sfxManager = sounds;
    harness->Get<beehive::InGameBtn>("ConveyorSwitch")->sfxManager = sounds;
    auto* hub = beehive::GameEvents::current();
    hub->onAllowInstantiation.Subscribe(&events, &ConveyorEvents::Allow);
    hub->onTimelinePlay.Subscribe(&events, &ConveyorEvents::Timeline);
  }
  void TearDown() override {
    // Runs after a SetUp that stopped half way too, when there may be no hub, and the last test
    // calls it by hand between cases. The handlers come off before the world is destroyed.
    if (auto* hub = beehive::GameEvents::registered()) {
      hub->onAllowInstantiation.Unsubscribe(&events, &ConveyorEvents::Allow);
      hub->onTimelinePlay.Unsubscribe(&events, &ConveyorEvents::Timeline);
    }
    harness.reset();
  }
  // Looked up afresh on each call instead of being stored, so it stays right when a test tears the
  // world down and builds another.
  eng::SurfaceEffector2D& Effector() { return *harness->Get<eng::SurfaceEffector2D>("Belt"); }
  float TextureSpeed() { return harness->Get<eng::LineRenderer>("Belt")->GetFloat("_SpeedHorizontal", -1); }
  eng::Animator& SwitchLever() { return *harness->Get<eng::Animator>("ConveyorSwitch/Lever"); }
  void PressSwitch() { harness->TapObject("ConveyorSwitch"); }
  // The hero's push, as a roll towards the slot.
  void PushTheCogIn() {
    // The speed is set once and the cog then moves by itself. The 3 s limit is on the slot taking
    // it, and the wait after that lets the placing finish before a test looks at the result.
    harness->Get<eng::Rigidbody2D>("Cog")->SetVelocity({4, 0});
    ASSERT_TRUE(harness->StepUntil([&] { return conveyor->isActivatorPlaced; }, 3)) << "the cog never reached its slot";
    harness->Seconds(0.3f);
  }
  std::vector<eng::Object*> Jars() { return harness->world().FindObjectsWithTag("Jar"); }

  eng::log::Capture log;
  std::unique_ptr<beehive_test::TestWorld> harness;
  ConveyorController* conveyor = nullptr;
  ConveyorEvents events;
};

TEST_F(HoneyConveyor, TheSwitchDoesNothingWithoutTheCog) {
  EXPECT_FALSE(Effector().enabled()) << "the belt starts stopped";
  // The second press matters: had the first one quietly flipped the toggle, an even number of
  // presses would hide it at the end. Checking after both rules that out.
  for (int press = 0; press < 2; ++press) {
    PressSwitch();
    harness->Seconds(0.3f);
    EXPECT_FALSE(conveyor->toggleSwitch);
    EXPECT_FALSE(Effector().enabled());
    EXPECT_FALSE(SwitchLever().GetBool("ToggleOn"));
    EXPECT_TRUE(events.allowed.empty());
  }
  EXPECT_TRUE(Jars().empty());
  // The name is cut short before its closing quote, so a variant of the click with a longer name
  // would be noticed too.
  EXPECT_FALSE(log.Contains("Playing clip 'MechSFX_ToggleSwitchClick")) << "a refused press is silent";
}

TEST_F(HoneyConveyor, TheCogInItsSlotLetsTheSwitchRunTheBeltAndTheJarsTogether) {
  PushTheCogIn();
  // The path finds the cog only as a child of the slot, so this also proves that it was attached
  // there and not just left lying nearby.
  eng::Object* cog = harness->Find("CogSlot/Cog");
  ASSERT_NE(cog, nullptr) << "the cog is kept in the slot";
  // Compared exactly: the cog is snapped to the slot's position, and the static body then keeps
  // physics from moving it out again.
  EXPECT_EQ(cog->position(), harness->Find("CogSlot")->position());
  EXPECT_EQ(cog->GetBehaviour<eng::Rigidbody2D>()->bodyType, eng::BodyType::Static);
  EXPECT_EQ(cog->GetBehaviourInChildren<eng::SpriteRenderer>()->sortingOrder, 31);
  EXPECT_FALSE(harness->Find("CogGround")->activeSelf());
  EXPECT_TRUE(log.Contains("Switch activator entered"));
  EXPECT_TRUE(log.Contains("Playing clip 'MechSFX_ToggleSwitchSlotActivated"));

  // On, off and on again. The third press shows that stopping the belt leaves it able to restart,
  // with the same texture speed as the first time.
  struct Press {
    bool running;
    float textureSpeed;
  } presses[] = {{true, 1.5f}, {false, 0}, {true, 1.5f}};
  std::vector<std::pair<int, bool>> expected;
  for (const Press& p : presses) {
    PressSwitch();
    harness->Seconds(0.1f);
    // The list grows with the presses to {71, true}, {71, false}, {71, true}. It is compared as a
    // whole after the loop, so a doubled or reordered call to the spawner fails as well.
    expected.push_back({71, p.running});
    EXPECT_EQ(conveyor->toggleSwitch, p.running);
    EXPECT_EQ(Effector().enabled(), p.running);
    EXPECT_FLOAT_EQ(TextureSpeed(), p.textureSpeed);
    EXPECT_EQ(SwitchLever().GetBool("ToggleOn"), p.running);
    // The lever's two flags have to change together; with both set, its animator would be asked to
    // go both ways.
    EXPECT_EQ(SwitchLever().GetBool("ToggleOff"), !p.running);
  }
  EXPECT_EQ(events.allowed, expected) << "the spawner follows the belt";
  std::size_t clicks = 0;
  // Adds each comparison as 0 or 1, so clicks ends up as the number of matching log lines.
  for (const std::string& t : log.Texts()) clicks += t.find("Playing clip 'MechSFX_ToggleSwitchClick") != std::string::npos;
  EXPECT_EQ(clicks, 3u) << "each accepted press clicks";
}

// Follows the first jar from the spawner to the collector and then the cutscene it starts. The
// waits are chained: each begins where the one before ended, so their limits are for one stage and
// not for the whole ride.
TEST_F(HoneyConveyor, JarsAreFilledUnderTheTapAndTheFirstToArriveStartsDorursCutsceneOnce) {
  PushTheCogIn();
  PressSwitch();
  ASSERT_TRUE(harness->StepUntil([&] { return !Jars().empty(); }, 1));
  eng::Ref<eng::Object> jar = Jars().front();
  eng::Animator* jarAnimator = jar->GetBehaviourInChildren<eng::Animator>();
  ASSERT_TRUE(harness->StepUntil([&] { return jarAnimator->GetBool("isDropped"); }, 2)) << "it lands on the belt";

  auto* tap = harness->Get<beehive::ActivateJarFillingTrigger>("HoneyTap");
  ASSERT_TRUE(harness->StepUntil([&] { return tap->IsPausing(); }, 4)) << "it rides to the honey tap";
  EXPECT_TRUE(jarAnimator->GetBool("isFilling"));
  EXPECT_TRUE(harness->Get<eng::Animator>("HoneyTap/Spout/HoneyChunk")->GetBool("isActivated"));
  EXPECT_FALSE(Effector().enabled()) << "the belt pauses while the jar fills";
  const float x = jar->position().x;
  // Checked at 0.9 s, still inside the one-second pause. A belt covering 1.35 in that time runs at
  // 1.5 a second, so a limit of 0.3 leaves room for sliding but not for a belt that kept going.
  harness->Seconds(0.9f);
  EXPECT_LT(jar->position().x - x, 0.3f) << "it only slides a little (the running belt moves 1.35 in that time)";
  // Brings the total to 1.1 s, just past the pause.
  harness->Seconds(0.2f);
  EXPECT_TRUE(Effector().enabled()) << "and goes on after a second";
  EXPECT_TRUE(log.Contains("Playing clip 'BeehiveConveyorJarSFX_HoneyDropsInJar"));

  auto* director = harness->Get<eng::TimelineDirector>("DorurTimeline");
  ASSERT_TRUE(harness->StepUntil([&] { return !events.timelines.empty(); }, 5)) << "it reaches the collector";
  EXPECT_EQ(events.timelines.front(), 81);
  // The event is only the request to play; the director gets a frame to act on it before it is
  // looked at.
  harness->Frame();
  EXPECT_TRUE(director->IsPlaying());
  EXPECT_TRUE(harness->Find("Dorur")->activeSelf());
  auto* toggle = harness->Get<beehive::ToggleSwitchController>("ToggleSwitch");
  ASSERT_TRUE(harness->StepUntil([&] { return toggle->isActivatorEnabled; }, 3.5f)) << "the cutscene plugs the toggle";
  EXPECT_TRUE(harness->Find("ToggleSwitch/Activator")->activeSelf());
  ASSERT_TRUE(harness->StepUntil([&] { return !harness->Find("Dorur")->activeSelf(); }, 3)) << "Dorur leaves";
  EXPECT_TRUE(harness->Find("CutsceneCamera")->activeSelf());
  harness->Seconds(1.1f);
  EXPECT_FALSE(harness->Find("CutsceneCamera")->activeSelf()) << "the camera lets go a moment later";

  // Later jars reach the collector too, but the toggle is plugged: no second showing.
  const std::size_t asked = events.timelines.size();
  ASSERT_TRUE(harness->StepUntil([&] { return events.timelines.size() > asked; }, 9));
  // The same single frame the first showing was given. The request is still raised for later jars,
  // so what has to hold the cutscene back is the plugged toggle.
  harness->Frame();
  EXPECT_FALSE(director->IsPlaying());
}

TEST_F(HoneyConveyor, ABeltSwitchedOffWhileAJarFillsStaysOff) {
  struct Case {
    const char* name;
    bool switchOff;
  } cases[] = {{"LeftRunning", false}, {"SwitchedOff", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases need a belt that has not run yet, so the world is rebuilt by hand. The calls stay
    // paired: googletest's SetUp is closed here and its TearDown closes the last one made here.
    // log and events are not emptied in between, and this test reads neither.
    TearDown();
    SetUp();
    PushTheCogIn();
    PressSwitch();
    auto* tap = harness->Get<beehive::ActivateJarFillingTrigger>("HoneyTap");
    ASSERT_TRUE(harness->StepUntil([&] { return tap->IsPausing(); }, 6));
    // The effector is already off during the pause, so this press changes nothing visible on the
    // belt. It has to be remembered in toggleSwitch, which the end of the pause must respect.
    if (c.switchOff) PressSwitch();
    // The pause lasts a second, so 1.5 s is enough for it to end in both cases; one more frame
    // lets the belt follow.
    ASSERT_TRUE(harness->StepUntil([&] { return !tap->IsPausing(); }, 1.5f));
    harness->Frame();
    EXPECT_EQ(Effector().enabled(), !c.switchOff);
    EXPECT_EQ(conveyor->toggleSwitch, !c.switchOff);
  }
}

}  // namespace
