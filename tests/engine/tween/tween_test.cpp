// Tweens: end values with easing, delays, callbacks, killing, the end with their target, time modes.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tasks/tasks.h"
#include "engine/tween/tweens.h"

namespace {
// Sixty steps make one second, so frame counts below read as time: 30 frames are 0.5 s and 15 are
// 0.25 s.
constexpr float kDt = 1.0f / 60.0f;
}

// Stands in for a widget group (the UI library's CanvasGroup): an opacity with a setter that counts.
class FadeProbe : public eng::Behaviour {
  ENG_BEHAVIOUR(FadeProbe)
 public:
  float alpha = 1;
  // Counts calls to Set only; a tween given a pointer to alpha writes past it.
  int writes = 0;
  float Get() const { return alpha; }
  void Set(float a) {
    alpha = a;
    ++writes;
  }
};
ENG_REGISTER(FadeProbe)

using eng::Ease;
namespace tw = eng::tween;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (std::size_t i = 0; i < eng::EnumNames<Ease>::Names().size(); ++i) {
    // The cast relies on the enumerators being numbered from 0 without gaps, in step with the
    // names table.
    auto e = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(tw::Evaluate(e, 0), 0) << eng::EnumName(e);
    EXPECT_FLOAT_EQ(tw::Evaluate(e, 1), 1) << eng::EnumName(e);
    EXPECT_FLOAT_EQ(tw::Evaluate(e, -1), 0) << eng::EnumName(e);  // clamped
    EXPECT_FLOAT_EQ(tw::Evaluate(e, 2), 1) << eng::EnumName(e);
  }
}

TEST(Ease, KnownValues) {
  EXPECT_FLOAT_EQ(tw::Evaluate(Ease::Linear, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(tw::Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(tw::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  // The first half is 2t², so 0.25 gives 0.125; the second half mirrors it, so 0.75 gives 1 -
  // 0.125 = 0.875.
  EXPECT_FLOAT_EQ(tw::Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
  EXPECT_FLOAT_EQ(tw::Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(tw::Evaluate(Ease::InOutQuad, 0.75f), 0.875f);
  EXPECT_FLOAT_EQ(tw::Evaluate(Ease::InCubic, 0.5f), 0.125f);
  EXPECT_FLOAT_EQ(tw::Evaluate(Ease::OutCubic, 0.5f), 0.875f);
  EXPECT_FLOAT_EQ(tw::Evaluate(Ease::InOutCubic, 0.25f), 0.0625f);
  EXPECT_FLOAT_EQ(tw::Evaluate(Ease::InQuart, 0.5f), 0.0625f);
  EXPECT_FLOAT_EQ(tw::Evaluate(Ease::InQuint, 0.5f), 0.03125f);
  EXPECT_NEAR(tw::Evaluate(Ease::InSine, 0.5f), 1 - std::cos(3.14159265f / 4), 1e-6);
  EXPECT_NEAR(tw::Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(tw::Evaluate(Ease::InExpo, 0.5f), std::pow(2.f, -5.f), 1e-6);
  EXPECT_NEAR(tw::Evaluate(Ease::OutCirc, 0.5f), std::sqrt(0.75f), 1e-6);
  // 0.5 falls in the second arc of the bounce: 7.5625 * (0.5 - 6/11)² + 0.75 = 0.765625.
  EXPECT_NEAR(tw::Evaluate(Ease::OutBounce, 0.5f), 0.765625f, 1e-6);
  EXPECT_NEAR(tw::Evaluate(Ease::InOutBounce, 0.5f), 0.5f, 1e-6);
  EXPECT_LT(tw::Evaluate(Ease::InBack, 0.2f), 0);    // pulls back first
  EXPECT_GT(tw::Evaluate(Ease::OutBack, 0.8f), 1);   // overshoots
  EXPECT_GT(tw::Evaluate(Ease::OutElastic, 0.1f), 1);
  // Unset is the documented default.
  EXPECT_EQ(tw::kDefaultEase, Ease::OutQuad);
  EXPECT_FLOAT_EQ(tw::Evaluate(Ease::Unset, 0.5f), tw::Evaluate(Ease::OutQuad, 0.5f));
}

TEST(Ease, NamesReadFromContent) {
  Ease e = Ease::Unset;
  EXPECT_TRUE(eng::EnumFromName("InOutQuad", e));
  EXPECT_EQ(e, Ease::InOutQuad);
  EXPECT_EQ(eng::EnumName(Ease::OutBack), "OutBack");
}

class TweenTest : public ::testing::Test {
 protected:
  // Frame 0 is over before a test body runs, so a tween made there has advanced N/60 s after N
  // more frames at normal time scale. Frame 0's own time still counts towards the physics steps,
  // which the fixed update test depends on.
  void SetUp() override {
    obj = world.CreateObject("Platform");
    world.Step(kDt);  // frame 0
  }
  eng::World world;
  eng::Object* obj = nullptr;
};

TEST_F(TweenTest, MoveReachesItsEndValueWithTheEasingAndCallsBackOnce) {
  // "Tween the platform to X over 4 s with ease in-out quad, then call back."
  int calls = 0;
  eng::Tween t = tw::Move(*obj, {8, 4, 0}, 4).SetEase(Ease::InOutQuad).OnComplete([&] { ++calls; });
  EXPECT_TRUE(t.IsActive());
  world.StepFrames(60, kDt);  // 1 s: t = 0.25 -> 0.125
  EXPECT_NEAR(obj->position().x, 1, 1e-3);
  EXPECT_NEAR(obj->position().y, 0.5f, 1e-3);
  world.StepFrames(60, kDt);  // 2 s: half way
  EXPECT_NEAR(obj->position().x, 4, 1e-3);
  // This brings the total to 239 of 240 frames, one short of the end, to catch a callback that
  // comes early.
  world.StepFrames(119, kDt);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(t.IsActive());
  world.Step(kDt);  // 4 s
  // Compared without a tolerance: the last update has to land on the end value itself, not on an
  // interpolated value close to it.
  EXPECT_EQ(obj->position(), (eng::Vec3{8, 4, 0}));  // exactly
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t.IsActive());
  world.StepFrames(30, kDt);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, TheDefaultEasingIsOutQuad) {
  tw::MoveX(*obj, 10, 1);
  world.StepFrames(30, kDt);
  // Half way in time, OutQuad gives 0.75, so x is 7.5; a linear default would give 5.
  EXPECT_NEAR(obj->position().x, 7.5f, 1e-3);
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheValueIsWhenItStarts) {
  tw::MoveX(*obj, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  world.StepFrames(15, kDt);
  EXPECT_EQ(obj->position().x, 0);
  obj->SetPosition({4, 0, 0});  // moved during the delay
  world.StepFrames(15, kDt);    // the delay is over: starts from 4
  EXPECT_NEAR(obj->position().x, 4, 1e-3);
  world.StepFrames(30, kDt);
  // Half of the way from 4 to 10 is 7. Had the start value been read when the tween was created, x
  // would be 5 here.
  EXPECT_NEAR(obj->position().x, 7, 1e-3);
  world.StepFrames(30, kDt);
  EXPECT_EQ(obj->position().x, 10);
}

TEST_F(TweenTest, GameTimeStandsStillAtTimeScaleZeroUnlessUnscaled) {
  auto* other = world.CreateObject("Other");
  tw::MoveX(*obj, 10, 1).SetEase(Ease::Linear);
  tw::MoveX(*other, 10, 1).SetEase(Ease::Linear).SetUnscaled();
  world.time.timeScale = 0;
  world.StepFrames(30, kDt);
  EXPECT_EQ(obj->position().x, 0);
  EXPECT_NEAR(other->position().x, 5, 1e-3);
  world.time.timeScale = 2;
  // At time scale 2 these 15 frames count as 0.5 s of game time, so obj covers half its way
  // although it stood still before.
  world.StepFrames(15, kDt);
  EXPECT_NEAR(obj->position().x, 5, 1e-3);
}

TEST_F(TweenTest, KillingStopsWritesAndCallbacksCompletingJumpsToTheEnd) {
  int calls = 0;
  eng::Tween a = tw::MoveX(*obj, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
  world.StepFrames(30, kDt);
  a.Kill();
  float x = obj->position().x;
  world.StepFrames(60, kDt);
  EXPECT_EQ(obj->position().x, x);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(a.IsActive());

  eng::Tween b = tw::MoveY(*obj, 3, 1).OnComplete([&] { ++calls; });
  world.Step(kDt);
  // Complete takes effect at once: the end value and the callback are checked with no world step
  // in between. The count of 1 comes from b alone, because killing a did not call back.
  b.Complete();
  EXPECT_EQ(obj->position().y, 3);
  EXPECT_EQ(calls, 1);
  b.Complete();  // once only
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillByTargetKillsEveryTweenOfThatObjectAndOnlyThose) {
  auto* probe = obj->AddBehaviour<FadeProbe>();
  auto* other = world.CreateObject("Other");
  tw::MoveX(*obj, 10, 1);
  tw::Scale(*obj, 2, 1);
  tw::Fade(probe, &probe->alpha, 0, 1);  // targets the behaviour, which is on obj
  eng::Tween keep = tw::MoveX(*other, 10, 1);
  EXPECT_TRUE(tw::IsTweening(obj));
  // The three are the move, the scale and the fade; the fade counts because its target behaviour
  // belongs to obj.
  EXPECT_EQ(tw::Kill(obj), 3);
  EXPECT_FALSE(tw::IsTweening(obj));
  EXPECT_TRUE(keep.IsActive());
  world.StepFrames(10, kDt);
  // The tweens were killed before their first update, so the starting values must be untouched.
  EXPECT_EQ(obj->position().x, 0);
  EXPECT_EQ(probe->alpha, 1);
  EXPECT_GT(other->position().x, 0);
}

TEST_F(TweenTest, ATweenEndsWithItsTargetWithoutWritingIntoIt) {
  auto* probe = obj->AddBehaviour<FadeProbe>();
  int completions = 0, writesAfter = 0;
  bool destroyed = false;
  tw::Fade(
      probe, [probe] { return probe->Get(); },
      [probe, &destroyed, &writesAfter](float a) {
        // Counted before probe is used, because once destroyed is set the pointer refers to a
        // behaviour whose object is gone.
        if (destroyed) ++writesAfter;
        probe->Set(a);
      },
      0, 1)
      .OnComplete([&] { ++completions; });
  eng::Tween mv = tw::MoveX(*obj, 10, 1).OnComplete([&] { ++completions; });
  world.StepFrames(10, kDt);
  EXPECT_GT(probe->writes, 0);
  world.Destroy(obj);
  world.Step(kDt);  // destroyed at the end of this frame
  destroyed = true;
  // Two seconds is well past the 1 s both tweens would have needed, so a late write or completion
  // would show up.
  world.StepFrames(120, kDt);
  EXPECT_EQ(writesAfter, 0);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(mv.IsActive());
  // The ended tweens must also leave the active count, not just stop writing.
  EXPECT_EQ(tw::Get(world).ActiveCount(), 0u);
}

TEST_F(TweenTest, FadeWorksOnAFloatAndOnAGetterSetter) {
  auto* probe = obj->AddBehaviour<FadeProbe>();
  float raw = 0;
  tw::Fade(probe, &raw, 1, 0.5f).SetEase(Ease::Linear);
  // Both fades have the same target and must run side by side: starting a second tween does not
  // replace the first.
  tw::Fade(probe, [probe] { return probe->Get(); }, [probe](float a) { probe->Set(a); }, 0.25f, 0.5f);
  world.StepFrames(30, kDt);
  EXPECT_EQ(raw, 1);
  EXPECT_EQ(probe->alpha, 0.25f);
}

TEST_F(TweenTest, ValueTweensAndGetterSetterTweensOfOtherTypes) {
  std::vector<float> seen;
  // With a null target no object's end can stop this tween. The lambda refers to seen, which
  // therefore has to outlive the tween.
  tw::Value(nullptr, 0, 1, 0.1f, [&](float v) { seen.push_back(v); }).SetEase(Ease::InCubic);
  eng::Color c{1, 1, 1, 1};
  tw::To<eng::Color>(obj, [&] { return c; }, [&](eng::Color v) { c = v; }, eng::Color{0, 0.5f, 1, 0}, 0.1f)
      .SetEase(Ease::Linear);
  world.StepFrames(6, kDt);
  // Six frames cover the 0.1 s and give six values, so the setter runs once per frame, with no
  // extra call for the start value.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_NEAR(seen[2], 0.125f, 1e-4);  // (0.5)^3
  EXPECT_EQ(seen.back(), 1);
  EXPECT_EQ(c, (eng::Color{0, 0.5f, 1, 0}));
}

TEST_F(TweenTest, RotationsTakeTheShortWayUnlessRelativeOrBeyond360) {
  obj->SetRotation(350);
  tw::Rotate(*obj, 10, 0.5f).SetEase(Ease::Linear);
  world.StepFrames(15, kDt);
  // From 350 to 10 the short way is +20 degrees, so half way is 360 and the end is 370. The angle
  // is not wrapped back into 0 to 360.
  EXPECT_NEAR(obj->rotation(), 360, 1e-3);  // through 360, not back through 180
  world.StepFrames(15, kDt);
  EXPECT_NEAR(obj->rotation(), 370, 1e-3);

  auto* spin = world.CreateObject("Spin");
  // Relative adds the full 720 degrees; the short way would be no turn at all, since 720 is the
  // same direction as 0.
  tw::Rotate(*spin, 720, 1).SetRelative().SetEase(Ease::Linear);
  world.StepFrames(30, kDt);
  EXPECT_NEAR(spin->rotation(), 360, 1e-2);
  world.StepFrames(30, kDt);
  EXPECT_NEAR(spin->rotation(), 720, 1e-3);
}

TEST_F(TweenTest, LocalMovesAndScalesWorkInTheParentsSpace) {
  auto* parent = world.CreateObject("Parent");
  parent->SetPosition({100, 0, 0});
  auto* child = world.CreateObject("Child", parent);
  tw::MoveLocalY(*child, -5, 0.5f);
  tw::Scale(*child, eng::Vec3{2, 3, 1}, 0.5f);
  world.StepFrames(30, kDt);
  EXPECT_EQ(child->localPosition().y, -5);
  // The local move changes y only, so the child keeps the parent's x of 100 in world space.
  EXPECT_EQ(child->position().x, 100);
  EXPECT_EQ(child->localScale(), (eng::Vec3{2, 3, 1}));
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
  // Each leg counts as one loop of 0.5 s, so two loops take 1 s and finish on the start value, not
  // on 10.
  tw::MoveX(*obj, 10, 0.5f).SetEase(Ease::Linear).SetLoops(2, eng::LoopType::Yoyo);
  world.StepFrames(30, kDt);
  EXPECT_NEAR(obj->position().x, 10, 1e-3);
  world.StepFrames(15, kDt);
  EXPECT_NEAR(obj->position().x, 5, 1e-3);
  world.StepFrames(15, kDt);
  EXPECT_EQ(obj->position().x, 0);
}

TEST_F(TweenTest, ProgressIsReportedOnEveryUpdate) {
  std::vector<float> progress;
  eng::Tween t = tw::MoveX(*obj, 1, 0.1f);
  t.OnUpdate([&](float p) { progress.push_back(p); });
  world.StepFrames(6, kDt);
  ASSERT_EQ(progress.size(), 6u);
  // Progress is the share of time, not the eased value: after 3 of 6 frames it is 0.5, where the
  // default OutQuad would give 0.75.
  EXPECT_NEAR(progress[2], 0.5f, 1e-4);
  EXPECT_EQ(progress.back(), 1);
}

TEST_F(TweenTest, ADelayedCallRunsOnce) {
  int calls = 0;
  tw::DelayedCall(obj, 0.25f, [&] { ++calls; });
  // 0.25 s is 15 frames, so nothing may run after 14.
  world.StepFrames(14, kDt);
  EXPECT_EQ(calls, 0);
  world.Step(kDt);
  EXPECT_EQ(calls, 1);
  world.StepFrames(30, kDt);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CallbacksMayStartTheNextTween) {
  // Like a scale-up-and-back: on completion, tween back.
  tw::Scale(*obj, 2, 0.25f).OnComplete([this] { tw::Scale(*obj, 1, 0.25f); });
  world.StepFrames(15, kDt);
  // An exact 2 also shows that the tween started in the callback did not move the scale in the
  // frame that created it.
  EXPECT_EQ(obj->localScale().x, 2);
  world.StepFrames(15, kDt);
  EXPECT_EQ(obj->localScale().x, 1);
}

TEST_F(TweenTest, FixedUpdateTweensAdvanceInPhysicsSteps) {
  tw::MoveX(*obj, 1, 0.1f).SetEase(Ease::Linear).SetFixedUpdate();
  world.StepFrames(3, kDt);  // with frame 0's time, 0.0667 s: 3 physics steps of 0.02 s
  // Three steps of 0.02 s are 0.06 s of 0.1 s, hence 0.6; the time left over waits for the next
  // physics step.
  EXPECT_NEAR(obj->position().x, 0.6f, 1e-4);
  world.StepFrames(6, kDt);
  EXPECT_EQ(obj->position().x, 1);
}

TEST_F(TweenTest, SequencesAndTasksCanAwaitATween) {
  struct Local {
    // Coroutine parameters are copied into its frame, so o and log stay usable after each
    // co_await. The captures of a temporary lambda would not.
    static eng::Task<> Flow(eng::Object* o, std::vector<std::string>* log) {
      co_await tw::MoveX(*o, 5, 0.25f);
      log->push_back("moved at frame " + std::to_string(o->world().time.frameCount));
      eng::Tween t = tw::MoveX(*o, 0, 10);
      // The lambda kills through its own copy of t, so copies must refer to the same running
      // tween.
      tw::DelayedCall(nullptr, 0.1f, [t]() mutable { t.Kill(); });
      co_await t;  // a killed tween ends the wait too
      log->push_back("killed at frame " + std::to_string(o->world().time.frameCount));
    }
  };
  std::vector<std::string> log;
  Local::Flow(obj, &log).Forget();
  world.StepFrames(30, kDt);
  // The move takes 0.25 s, or 15 frames; the kill comes 0.1 s, or 6 frames, later, at 21.
  EXPECT_EQ(log, (std::vector<std::string>{"moved at frame 15", "killed at frame 21"}));
  EXPECT_EQ(obj->position().x < 5, true);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndKillsOnlyItsTween) {
  eng::log::Capture cap;
  auto* other = world.CreateObject("Other");
  eng::Tween bad = tw::MoveX(*obj, 10, 0.5f).OnUpdate([] { throw std::runtime_error("setter broke"); });
  eng::Tween good = tw::MoveX(*other, 10, 0.5f);
  world.StepFrames(2, kDt);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "setter broke"));
  EXPECT_FALSE(bad.IsActive());
  EXPECT_TRUE(good.IsActive());
  // With the two frames before, this makes 32, enough for the 30 that good needs after bad has
  // failed.
  world.StepFrames(30, kDt);
  EXPECT_EQ(other->position().x, 10);
}
