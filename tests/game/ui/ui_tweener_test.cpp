// Interface tweens: show and hide animations, slides, and the kept-alive walker switch.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/animation_controller.h"
#include "game/ui/slide_on_off_animation.h"
#include "game/ui/slide_on_off_animation_controller.h"
#include "game/ui/ui_tweener.h"

namespace {

using beehive::UIAnimationTypes;
using beehive::UITweener;

// Plays interface tweens in a bare world and checks positions, scales and opacities at chosen
// moments. Tweens must be installed into the world before a scene is loaded, and loading runs one
// frame so that behaviours are ready. Most UITweener tests then set up a panel whose linear tween
// lasts 0.5 s, or ten frames, and wait 0.7 s to be sure that it is over. Slide animations and the
// single AnimationController instance are tested from scenes of their own.
constexpr float kDt = 0.05f;

class UiTweenTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::tween::Install(world); }
  // Takes the objects without the surrounding array, so several can be passed separated by commas.
  // The scene replaces the one before it, and pointers from an earlier load must not be used
  // afterwards.
  void Load(const std::string& objects) {
    eng::LoadReport report;
    ASSERT_NE(world.LoadSceneFromText("T", R"({"objects": [)" + objects + "]}", eng::LoadSceneMode::Single, &report),
              nullptr);
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    world.StepFrames(1, kDt);
  }
  // The fields are set after the first frame has run, which works because Show and Disable use the
  // values they find when called.
  UITweener* Panel(UIAnimationTypes type, bool offset, eng::Vec3 start, eng::Vec3 goal) {
    Load(R"({"name": "Panel", "behaviours": [{"type": "RectTransform"}, {"type": "UITweener"}]})");
    auto* t = world.FindObject("Panel")->GetBehaviour<UITweener>();
    t->animationType = type;
    t->startPositionOffset = offset;
    // In spite of the names, start and goal are used as plain values: anchored positions for a
    // move, local scales for a scale, and x as the opacity for a fade.
    t->startingMultiplier = start;
    t->goalMultiplier = goal;
    t->duration = 0.5f;
    t->easeType = eng::Ease::Linear;
    return t;
  }
  void Seconds(float s) { world.StepSeconds(s, kDt); }
  eng::World world;
};

TEST_F(UiTweenTest, HidingAFadeJumpsToTheGoalFadesBackHidesAndShowsAgainTheUsualWay) {
  UITweener* t = Panel(UIAnimationTypes::Fade, true, {0, 0, 0}, {1, 1, 1});
  eng::Object& panel = t->object();
  t->Show();
  // Looked up only after Show, because it is Show that adds the group.
  auto* group = panel.GetBehaviour<eng::CanvasGroup>();
  ASSERT_NE(group, nullptr) << "a fade gives its element a group when it has none";
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);

  // An opacity between start and goal makes the jump to 1 visible when hiding begins.
  group->alpha = 0.4f;
  t->Disable();
  EXPECT_FLOAT_EQ(group->alpha, 1.f) << "hiding starts from the goal opacity";
  // Half of the 0.5 s, so the linear fade is near 0.5; the wide bounds leave room for a frame more
  // or less.
  Seconds(0.25f);
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_LT(group->alpha, 0.8f);
  EXPECT_TRUE(panel.activeSelf());
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_FALSE(panel.activeSelf()) << "hidden once the fade is over";
  EXPECT_EQ(t->startingMultiplier.x, 0.f) << "start and goal are back in place";

  // Show is called on an active panel here, since hiding switched the object off. Starting from 0
  // again proves that hiding did not leave start and goal swapped.
  panel.SetActive(true);
  t->Show();
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

TEST_F(UiTweenTest, AMoveAlwaysJumpsToItsStartFirst) {
  UITweener* t = Panel(UIAnimationTypes::Move, false, {-300, 40, 0}, {0, 40, 0});
  auto* rt = t->object().GetBehaviour<eng::RectTransform>();
  // Far from both ends, so the jump to the start cannot be missed. The offset flag is false here
  // and a move jumps all the same.
  rt->anchoredPosition = {999, 999};
  t->Show();
  EXPECT_EQ(rt->anchoredPosition.x, -300.f);
  EXPECT_EQ(rt->anchoredPosition.y, 40.f);
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 0.f);
}

TEST_F(UiTweenTest, ScaleStartsFromItsStartOnlyWithTheOffset) {
  // Without the flag the tween leaves from the current scale of 1, with it from 0.2; both arrive
  // at 1.5.
  for (bool offset : {false, true}) {
    UITweener* t = Panel(UIAnimationTypes::Scale, offset, {0.2f, 0.2f, 1}, {1.5f, 1.5f, 1});
    t->object().SetLocalScale({1, 1, 1});
    t->Show();
    EXPECT_FLOAT_EQ(t->object().localScale().x, offset ? 0.2f : 1.f);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(t->object().localScale().x, 1.5f);
  }
}

TEST_F(UiTweenTest, ScaleUpDownGoesToTheGoalAndBackWithoutTheDelay) {
  UITweener* t = Panel(UIAnimationTypes::ScaleUpDown, false, {1, 1, 1}, {2, 2, 1});
  t->delay = 0.5f;
  t->Show();
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(t->object().localScale().x, 1.f) << "still in the delay";
  // Now at 1.05 s: the 0.5 s delay and the 0.5 s rise end at 1.0 s, so the scale has just turned
  // back and is close to 2.
  Seconds(0.75f);  // delay and the way up are over
  EXPECT_NEAR(t->object().localScale().x, 2.f, 0.25f);
  // Now at 1.65 s, past the 1.5 s at which an undelayed return ends. If the delay were repeated,
  // the return would start only at 1.5 s and the scale would still be about 1.7.
  Seconds(0.6f);  // the way back has no delay
  EXPECT_FLOAT_EQ(t->object().localScale().x, 1.f);
}

TEST_F(UiTweenTest, DisableAndDoRunsTheActionAfterHiding) {
  UITweener* t = Panel(UIAnimationTypes::Scale, true, {0, 0, 1}, {1, 1, 1});
  bool activeWhenCalled = true;
  int calls = 0;
  eng::Object* o = &t->object();
  t->DisableAndDo([&] {
    ++calls;
    // Records the state at the moment of the call, which proves the order: the object is switched
    // off first, then the action runs.
    activeWhenCalled = o->activeSelf();
  });
  Seconds(0.3f);
  EXPECT_EQ(calls, 0);
  Seconds(0.4f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(activeWhenCalled);
}

TEST_F(UiTweenTest, AnElementWithoutARectangleOnlyWarns) {
  Load(R"({"name": "Loose", "behaviours": [{"type": "UITweener"}]})");
  // Begins after loading, so the warning found must come from Show.
  eng::log::Capture log;
  world.FindObject("Loose")->GetBehaviour<UITweener>()->Show();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "UITweener: No RectTransform found!"));
}

TEST_F(UiTweenTest, ShowWhenEnabledPlaysOnEnable) {
  Load(R"({"name": "Popup", "active": false, "behaviours": [{"type": "RectTransform", "anchoredPosition": [5, 5]},
            {"type": "UITweener", "showWhenEnabled": true, "startingMultiplier": [0, -500, 0],
             "goalMultiplier": [0, 0, 0]}]})");
  eng::Object* popup = world.FindObject("Popup");
  ASSERT_NE(popup, nullptr);
  auto* rt = popup->GetBehaviour<eng::RectTransform>();
  EXPECT_EQ(rt->anchoredPosition.y, 5.f);
  // No frame is stepped after this, so the jump to the start has to happen during activation
  // itself.
  popup->SetActive(true);
  EXPECT_EQ(rt->anchoredPosition.y, -500.f);
}

TEST_F(UiTweenTest, SlidesGoOnceAndBackOnce) {
  Load(R"({"name": "Wheel", "behaviours": [{"type": "SlideOnOffAnimationController", "slideOnOffAnimations": ["Wheel/A", "Wheel/B"]}],
           "children": [
             {"name": "A", "position": [2, 0], "behaviours": [{"type": "SlideOnOffAnimation", "slideDistance": 1.5}]},
             {"name": "B", "position": [-1, 0], "behaviours": [{"type": "SlideOnOffAnimation", "slideDistance": -1}]}]})");
  auto* ctl = world.FindObject("Wheel")->GetBehaviour<beehive::SlideOnOffAnimationController>();
  eng::Object* a = world.FindObject("Wheel/A");
  eng::Object* b = world.FindObject("Wheel/B");
  eng::log::Capture log;
  // Nothing has slid out yet: the call is logged but must not start a tween, or the object would
  // move away from its resting place.
  a->GetBehaviour<beehive::SlideOnOffAnimation>()->SlideOff();
  EXPECT_TRUE(log.Contains("SlideOff"));
  EXPECT_FALSE(eng::tween::IsTweening(a)) << "nothing to slide back";

  ctl->StartAnimation();
  ctl->StartAnimation();  // a second start does not slide further
  // Each object moves by its own distance, and the sign gives the direction: 2 + 1.5 = 3.5 and -1
  // - 1 = -2. A doubled slide would put A at 5.
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(a->localPosition().x, 3.5f);
  EXPECT_FLOAT_EQ(b->localPosition().x, -2.f);
  ctl->StopAnimation();
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(a->localPosition().x, 2.f);
  EXPECT_FLOAT_EQ(b->localPosition().x, -1.f);

  // Both objects are back at rest here, so any movement would show that the flag was ignored.
  ctl->isAnimationOnTouch = false;
  ctl->StartAnimation();
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(a->localPosition().x, 2.f) << "a controller off for touches slides nothing";
}

TEST_F(UiTweenTest, ASecondWalkerSwitchRemovesItself) {
  Load(R"({"name": "First", "behaviours": [{"type": "AnimationController"}]},
          {"name": "Second", "behaviours": [{"type": "AnimationController"}]})");
  // One frame after loading, the first object holds the instance and the second is already gone
  // from the world.
  ASSERT_NE(beehive::AnimationController::Instance(), nullptr);
  EXPECT_EQ(beehive::AnimationController::Instance()->object().name, "First");
  EXPECT_EQ(world.FindObject("Second"), nullptr);
}

}  // namespace
