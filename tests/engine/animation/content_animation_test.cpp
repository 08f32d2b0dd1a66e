/*
 * Loads the shipped animation content and looks up the skeletons, clips, controllers, parameters
 * and states that the tables here name. The tests reach one content object through the fixture's
 * C() and keep everything else local. Each load is asserted non-null before use, with err
 * supplying the text of a failure. The name checks run one way, so content that holds extra
 * entries still passes. One test goes further and poses the hero in each of its clips, requiring
 * every pair of poses to differ measurably.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animation_state.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/skeleton.h"
#include "engine/core/content.h"
#include "support/shipped_content.h"

namespace {

class GameContent : public ::testing::Test {
 protected:
  static eng::Content& C() { return beehive_test::ShippedContent(); }
};

struct SkeletonCase {
  const char* skeleton;
  std::vector<std::string> animations;
};

TEST_F(GameContent, SkeletonsHaveEveryAnimationTheGameAsksFor) {
  const SkeletonCase cases[] = {
      {"hero", {"idle", "move", "moveBackward", "push", "jump", "jumpUp", "jumpDown", "nope", "poke", "moveToIdle"}},
      {"bee", {"idle", "roll", "poke", "turnToBall", "rollingBall"}},
      {"blueHand", {"Grab", "Static"}},
      {"queenBee", {"Appear", "IdleWithTrophy"}},
  };
  for (const auto& c : cases) {
    std::string err;
    auto data = eng::LoadSkeletonData(C(), c.skeleton, err);
    ASSERT_NE(data, nullptr) << err;
    for (const auto& a : c.animations) {
      const eng::SkeletonClip* clip = data->FindAnimation(a);
      // A clip that is not found ends the whole test, because the next line dereferences it; one
      // that is merely too short is reported and the loop goes on.
      ASSERT_NE(clip, nullptr) << c.skeleton << ": " << a;
      EXPECT_GT(clip->duration, 0.1f) << c.skeleton << ": " << a;
    }
  }
}

// Sum of bone differences between two poses (degrees + scaled units).
float PoseDistance(const eng::Skeleton& a, const eng::Skeleton& b) {
  float d = 0;
  // Bones are paired by index, so both skeletons must be built from the same data.
  for (std::size_t i = 0; i < a.bones().size(); ++i) {
    const auto &x = a.bones()[i], &y = b.bones()[i];
    // 10 degrees of rotation, 0.1 units of position or 0.1 of scale each count as 1: a 20 degree
    // turn with a 0.1 shift adds 3.
    d += std::fabs(x.rotation - y.rotation) / 10 + (x.position - y.position).Length() * 10 +
         (x.scale - y.scale).Length() * 10;
  }
  // A part fully shown in one pose and fully hidden in the other adds 5.
  for (std::size_t i = 0; i < a.partAlpha().size(); ++i) d += std::fabs(a.partAlpha()[i] - b.partAlpha()[i]) * 5;
  return d;
}

TEST_F(GameContent, EveryHeroAnimationPosesTheHeroItsOwnWay) {
  std::string err;
  auto data = eng::LoadSkeletonData(C(), "hero", err);
  ASSERT_NE(data, nullptr) << err;
  std::vector<std::pair<std::string, eng::Skeleton>> poses;
  // Walks the clips found in the data and not a list of names, so a clip added to the hero is
  // compared as well.
  for (const auto& [name, clip] : data->animations) {
    eng::AnimationState state(data);
    // A mix time of 0 takes blending out of the comparison.
    state.SetAnimation(0, name, true)->mixDuration = 0;
    // Samples at 30% of the clip's own length, so 0.6 s into a clip of 2 s.
    state.Update(clip.duration * 0.3f);
    // A fresh skeleton for each clip keeps the previous clip's pose from leaking into this one.
    eng::Skeleton pose(data);
    state.Apply(pose);
    poses.emplace_back(name, pose);
  }
  // Starting j after i compares each pair once and no pose with itself; four clips would give six
  // comparisons.
  for (std::size_t i = 0; i < poses.size(); ++i)
    for (std::size_t j = i + 1; j < poses.size(); ++j)
      EXPECT_GT(PoseDistance(poses[i].second, poses[j].second), 1.0f) << poses[i].first << " vs " << poses[j].first;
}

// An empty list makes no claim about that kind of name, as with the parameters of "gear".
struct ControllerCase {
  const char* controller;
  std::vector<std::string> parameters;
  std::vector<std::string> states;
};

TEST_F(GameContent, ControllersCarryTheNamedParametersAndStates) {
  const ControllerCase cases[] = {
      {"thoughtBubble", {"isDisappearing"}, {}},
      {"brick", {"TouchOn", "DragOn"}, {}},
      {"resetButton", {"resetSwitchTrigger"}, {}},
      {"hiveMini", {"IsFadeIn"}, {}},
      {"hiveRay", {"isDisappear"}, {}},
      {"hiveBall", {"isHiding"}, {}},
      {"hiveHex", {"isOpening", "isClosing", "isIdle"}, {"Idle", "Opening", "Closing"}},
      {"pillar", {"isPillarUp", "isPillarDown", "isPillarBounce"}, {"PillarUp", "PillarDown"}},
      {"fish", {"IsFadeIn"}, {}},
      {"toggleSwitch", {"ToggleOn", "ToggleOff"}, {}},
      {"jar", {"isDropped", "isFilling"}, {}},
      {"honeyChunk", {"isActivated"}, {}},
      {"escalatorStep", {"IsMoving", "IsFinished"}, {}},
      {"handleSlot", {"IsFadeIn"}, {}},
      {"handleSprite", {"isDrop"}, {}},
      {"handleInSlot", {"isDroppedIdle"}, {}},
      {"tappable", {"isShaking"}, {}},
      {"jumpPad", {"isSqueezing"}, {}},
      {"jumpPadCreature", {"isWalking", "isIdle"}, {}},
      {"saveSign", {"isActivated"}, {}},
      {"uiCharacter", {"Walk", "Jump"}, {}},
      {"speechBubble", {"Open", "Close"}, {}},
      {"chatIcon", {"Open", "Close"}, {}},
      {"gear", {}, {"Spin"}},
      {"introCamera", {}, {"ZoomOutMoveLeft", "ZoomOutIdle", "Shake", "MoveLeftToHero"}},
  };
  for (const auto& c : cases) {
    std::string err;
    auto ctrl = eng::LoadAnimatorController(C(), c.controller, err);
    ASSERT_NE(ctrl, nullptr) << err;
    // The look-up gives an index, so 0 is a valid find and only a negative result fails.
    for (const auto& p : c.parameters) EXPECT_GE(ctrl->FindParameter(p), 0) << c.controller << ": " << p;
    for (const auto& s : c.states) EXPECT_GE(ctrl->FindState(s), 0) << c.controller << ": " << s;
  }
}

TEST_F(GameContent, ThoughtBubbleFadesWithOneClipOfOneSecond) {
  std::string err;
  auto ctrl = eng::LoadAnimatorController(C(), "thoughtBubble", err);
  ASSERT_NE(ctrl, nullptr) << err;
  int s = ctrl->FindState("Disappear");
  // Must stop the test on a negative index, which the cast below would turn into a huge one.
  ASSERT_GE(s, 0);
  EXPECT_FLOAT_EQ(ctrl->states[static_cast<std::size_t>(s)].length, 1.0f);
}

}  // namespace
