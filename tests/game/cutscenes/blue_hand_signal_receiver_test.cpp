// The last signal of the blue hand's cutscene, with and without the optional cutscene camera.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/timeline/signal_receiver.h"
#include "game/core/flow/ui_manager.h"
#include "game/core/game_events.h"
#include "support/shipped_content.h"

namespace {

// Sends HoldSkeletonPose to a receiver in a small scene built from text and checks what it changes
// in other objects. The scene is loaded into a new world twice, first with the receiver naming a
// cutscene camera and then without. In both runs the slot's event must fire once, the handle's
// animator must get isDrop, the hand must play Static and touches must be allowed again.
TEST(BlueHandSignalReceiver, HoldSkeletonPoseDropsTheHandleIntoItsSlotAndAlwaysResumesPlay) {
  for (bool withCamera : {true, false}) {
    eng::World world{beehive_test::ShippedContentCopy()};
    // The fragment begins with a comma because it is spliced in after the receiver's last field.
    // When it is empty, the closing braces follow that field directly.
    const std::string camera = withCamera ? R"(, "cutsceneCamera": "HandCamera")" : "";
    // The objects refer to each other by name: BeehiveLevel to GateOpener, GateOpener to Slot, and
    // Slot to its child HandleSprite. Renaming one means changing the field that points to it.
    ASSERT_NE(world.LoadSceneFromText("T", R"({"objects": [
      {"name": "UIManager", "behaviours": [{"type": "UIManager"}]},
      {"name": "BeehiveLevel", "behaviours": [{"type": "BeehiveSceneManager", "gateOpenerController": "GateOpener"}]},
      {"name": "GateOpener", "behaviours": [{"type": "GateOpenerController", "rotatorHandleSlot": "Slot"}]},
      {"name": "Slot", "behaviours": [{"type": "RotatorHandleSlotController", "handleSprite": "Slot/HandleSprite"}],
       "children": [{"name": "HandleSprite", "behaviours": [{"type": "Animator", "controller": "handleSprite"}]}]},
      {"name": "BlueHand", "behaviours": [{"type": "SkeletonAnimation", "skeleton": "blueHand"}]},
      {"name": "HandCamera"},
      {"name": "Receiver", "behaviours": [{"type": "BlueHandSignalReceiver", "blueHandSkeletonAnimation": "BlueHand")" +
                                            camera + "}]}]}",
                                        eng::LoadSceneMode::Single),
              nullptr);
    world.StepFrames(1, 0.02f);
    // A new counter for each run, so the event has to fire exactly once per signal.
    int activated = 0;
    beehive::GameEvents::current()->onHandleSlotActivated.Subscribe(world.FindObject("Slot"), [&] { ++activated; });
    auto* ui = world.FindObjectOfType<beehive::UIManager>();
    // Cleared by hand just before the signal, so finding it true afterwards shows that the signal
    // set it.
    ui->isGameInteractionAllowed = false;  // the hand's trigger took the touches away
    ASSERT_TRUE(world.FindObject("Receiver")->GetBehaviour<eng::SignalReceiver>()->Receive("HoldSkeletonPose"));
    EXPECT_TRUE(ui->isGameInteractionAllowed) << (withCamera ? "with" : "without") << " a cutscene camera";
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(world.FindObject("Slot/HandleSprite")->GetBehaviour<eng::Animator>()->GetBool("isDrop"));
    auto current = world.FindObject("BlueHand")->GetBehaviour<eng::SkeletonAnimation>()->state().GetCurrent(0);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->animationName, "Static");
    // HandCamera exists in both runs. It is switched off when the receiver names it and stays
    // active when it does not.
    EXPECT_EQ(world.FindObject("HandCamera")->activeSelf(), !withCamera);
  }
}

}  // namespace
