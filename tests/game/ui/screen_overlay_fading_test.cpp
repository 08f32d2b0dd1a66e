// The fade overlay: opacity over time, the interaction gate at the end of a fade, and its edge cases.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/screen_overlay_fading.h"
#include "game/core/flow/ui_manager.h"

namespace {

using beehive::ScreenOverlayFading;
using beehive::UIManager;

// Steps a fade overlay in a bare world and checks its opacity together with the interaction flag
// on UIManager. Frames last 0.1 s, so a one-second fade needs ten steps and the expected opacities
// can be worked out by hand. The scene itself asks for a fade, which starts on the first frame;
// tests that start their own fade later let that one finish first. The flag changes when a fade
// ends, not while it runs.
constexpr float kDt = 0.1f;

class OverlayTest : public ::testing::Test {
 protected:
  // Replaces the whole scene and looks up both pointers again, so it can be called repeatedly
  // within one test. It steps no frame: the authored fade has not begun when it returns.
  void Load(bool withUi = true, float duration = 1.0f, float startAlpha = 0.f, bool fadeIn = true) {
    std::string text = R"({"objects": [
      {"name": "Overlay", "behaviours": [
        {"type": "CanvasGroup", "alpha": )" + std::to_string(startAlpha) + R"(},
        {"type": "ScreenOverlay"},
        {"type": "ScreenOverlayFading", "canvasGroup": "Overlay", "fadeDuration": )" +
                       std::to_string(duration) + R"(, "fadeIn": )" + (fadeIn ? "true" : "false") + "}]}" +
                       (withUi ? R"(, {"name": "UI", "behaviours": [{"type": "UIManager"}]})" : "") + "]}";
    // The report turns a mistake in the scene text, such as a bad field, into a test failure that
    // quotes the first error.
    eng::LoadReport report;
    ASSERT_NE(world.LoadSceneFromText("T", text, eng::LoadSceneMode::Single, &report), nullptr);
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    fade = world.FindObject("Overlay")->GetBehaviour<ScreenOverlayFading>();
    group = world.FindObject("Overlay")->GetBehaviour<eng::CanvasGroup>();
  }
  void Frames(int n) { world.StepFrames(n, kDt); }
  // Needs a UIManager in the scene, since the instance is dereferenced unchecked; the scene loaded
  // with withUi = false must not use it.
  bool Gate() const { return UIManager::instance()->isGameInteractionAllowed; }

  eng::World world;
  ScreenOverlayFading* fade = nullptr;
  eng::CanvasGroup* group = nullptr;
};

TEST_F(OverlayTest, TheFirstFrameRunsTheAuthoredFade) {
  Load(true, 1.0f, 1.f, true);
  Frames(1);  // first frame: Start runs FadeIn
  EXPECT_TRUE(fade->IsFading());
  Frames(11);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_TRUE(Gate());
}

// Where a fade ends and what the gate says then.
struct EndCase {
  const char* name;
  bool fadeIn;
  // Target opacity of FadeOut. FadeIn ends at 0 whatever this holds.
  float fadeOutTo;
  float startAlpha;
  float endAlpha;
  bool gate;
};

class OverlayEnd : public OverlayTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(OverlayEnd, TheEndOfAFadeSetsTheGate) {
  const EndCase& c = GetParam();
  Load(true, 0.f, 0.f, true);
  Frames(1);  // the authored fade of the first frame ends at once
  group->alpha = c.startAlpha;
  fade->fadeDuration = 1.0f;
  // Starts from the opposite of the expected value, so the final check proves that the fade wrote
  // the gate.
  UIManager::instance()->isGameInteractionAllowed = !c.gate;
  fade->fadeOutTo = c.fadeOutTo;
  if (c.fadeIn) fade->FadeIn();
  else fade->FadeOut();
  Frames(5);
  EXPECT_EQ(Gate(), !c.gate) << "the gate changes only when the fade ends";
  // Twelve frames in all, 1.2 s, which takes the one-second fade past its end with some slack.
  Frames(7);
  EXPECT_FALSE(fade->IsFading());
  EXPECT_FLOAT_EQ(group->alpha, c.endAlpha);
  EXPECT_EQ(Gate(), c.gate);
}

INSTANTIATE_TEST_SUITE_P(Fades, OverlayEnd,
                         ::testing::Values(EndCase{"InToClear", true, 1.f, 1.f, 0.f, true},
                                           EndCase{"OutToDark", false, 1.f, 0.f, 1.f, false},
                                           EndCase{"OutToDimmed", false, 0.85f, 0.f, 0.85f, false},
                                           EndCase{"OutToNothing", false, 0.f, 1.f, 0.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlayTest, ADurationOfZeroOrLessEndsInsideTheCall) {
  // No frame is stepped in this loop, so each result must come from within the FadeOut or FadeIn
  // call. A negative duration has to behave like zero.
  for (float duration : {0.f, -1.f}) {
    Load(true, duration, 0.f, true);
    UIManager::instance()->isGameInteractionAllowed = true;
    fade->FadeOut();
    EXPECT_FLOAT_EQ(group->alpha, 1.f) << duration;
    EXPECT_FALSE(Gate()) << duration;
    EXPECT_FALSE(fade->IsFading());
    fade->FadeIn();
    EXPECT_FLOAT_EQ(group->alpha, 0.f) << duration;
    EXPECT_TRUE(Gate()) << duration;
  }
}

TEST_F(OverlayTest, TheFirstStepIsTakenOnTheCallingFrame) {
  Load(true, 1.0f, 0.f, true);
  Frames(2);  // the authored FadeIn from 0 ends at once; deltaTime is now kDt
  // The call itself moves the opacity by 0.1 s / 1 s = 0.1; four more frames make five steps and
  // 0.5.
  fade->FadeOut();
  EXPECT_NEAR(group->alpha, 0.1f, 1e-5f);
  Frames(4);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
}

TEST_F(OverlayTest, TimeScaleZeroHoldsTheFade) {
  Load(true, 1.0f, 0.f, true);
  Frames(2);
  world.time.timeScale = 0;
  // Lets the world take up a frame time of zero. Without this frame the step inside FadeOut would
  // still use 0.1 s and lift the opacity to 0.1.
  Frames(1);
  UIManager::instance()->isGameInteractionAllowed = true;
  fade->FadeOut();
  Frames(50);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_TRUE(fade->IsFading());
  EXPECT_TRUE(Gate());
  world.time.timeScale = 1;
  Frames(11);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  EXPECT_FALSE(Gate());
}

TEST_F(OverlayTest, ReversingHalfwayStartsFromTheCurrentOpacityAndTakesAFullDuration) {
  Load(true, 1.0f, 0.f, true);
  Frames(2);
  fade->FadeOut();  // 0.1 on the call
  Frames(4);        // 0.5
  ASSERT_NEAR(group->alpha, 0.5f, 1e-5f);
  // Each step now covers a tenth of the remaining 0.5, which is 0.05. After six steps the opacity
  // is 0.5 - 0.3 = 0.2; at the earlier speed of 0.1 a step it would already have reached 0.
  fade->FadeIn();   // 0.5 -> 0 over a full second: 0.45 on the call
  EXPECT_NEAR(group->alpha, 0.45f, 1e-5f);
  Frames(5);
  EXPECT_NEAR(group->alpha, 0.2f, 1e-5f);
  EXPECT_TRUE(fade->IsFading());
  Frames(6);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_TRUE(Gate());
}

TEST_F(OverlayTest, ShorteningTheDurationDuringAFadeEndsItEarly) {
  Load(true, 1.0f, 0.f, true);
  Frames(2);
  fade->FadeOut();
  Frames(2);
  // About 0.3 s have run by now, so the next step is past the new duration. The fade reads the
  // duration on every step, and it lands exactly on 1.
  fade->fadeDuration = 0.2f;
  Frames(1);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  EXPECT_FALSE(fade->IsFading());
  EXPECT_FALSE(Gate());
}

TEST_F(OverlayTest, WithoutAUIManagerTheFadeStillCompletes) {
  Load(false, 1.0f, 1.f, true);
  Frames(13);
  // Confirms that the fade really ran with no manager to report to.
  EXPECT_EQ(UIManager::instance(), nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_FALSE(fade->IsFading());
}

TEST_F(OverlayTest, AnOverlayWithoutAGroupWarnsAndStillOpensTheGate) {
  eng::log::Capture log;
  ASSERT_NE(world.LoadSceneFromText("T", R"({"objects": [
      {"name": "Overlay", "behaviours": [{"type": "ScreenOverlayFading", "fadeDuration": 0.5, "fadeIn": true}]},
      {"name": "UI", "behaviours": [{"type": "UIManager", "isGameInteractionAllowed": false}]}]})",
                                    eng::LoadSceneMode::Single),
            nullptr);
  // The fade lasts 0.5 s, or five steps. The gate starts closed in the scene, so finding it open
  // shows that the fade reached its end without a group to change.
  Frames(8);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "ScreenOverlayFading on 'Overlay': canvasGroup is not set"));
  EXPECT_TRUE(Gate());
}

}  // namespace
