/*
 * Checks when an animator leaves a state: on parameter conditions, on triggers, by Play or
 * CrossFade, and at exit times. Tests change parameters first and then step the world or call
 * Tick, because conditions are evaluated during an update, whereas Play switches at once. The
 * "door" controller serves most of the tests; resting and exit times also use small controllers of
 * their own. Resting is checked along the way, since an idle animator must still notice each
 * change that could move it on.
 */
#include <gtest/gtest.h>

#include "animator_fixture.h"
#include "engine/log/log.h"

namespace {

// "Closed" is the hub: it loops until a condition sends it to another state. "Shake" returns by
// itself after its full 0.5 s, and "Open" returns when isOpen is false; "Many" and "Hot" have no
// way out, so a test that enters them stays there.
const char* kDoor = R"({
  "parameters": [{"name": "isOpen", "type": "bool"}, {"name": "knock", "type": "trigger"},
                 {"name": "count", "type": "int"}, {"name": "heat", "type": "float", "default": 0.5}],
  "defaultState": "Closed",
  "states": [{"name": "Closed", "length": 1, "loop": true},
             {"name": "Open", "length": 1},
             {"name": "Shake", "length": 0.5},
             {"name": "Many", "length": 1},
             {"name": "Hot", "length": 1}],
  "transitions": [
    {"from": "Closed", "to": "Open", "conditions": [{"parameter": "isOpen", "mode": "true"}]},
    {"from": "Open", "to": "Closed", "conditions": [{"parameter": "isOpen", "mode": "false"}]},
    {"from": "Closed", "to": "Shake", "conditions": [{"parameter": "knock"}]},
    {"from": "Shake", "to": "Closed", "hasExitTime": true, "exitTime": 1},
    {"from": "Closed", "to": "Many", "conditions": [{"parameter": "count", "mode": "greater", "threshold": 2}]},
    {"from": "Closed", "to": "Hot", "conditions": [{"parameter": "heat", "mode": "greater", "threshold": 0.9}]}
  ]})";

class AnimatorTransitions : public AnimatorFixture {
 protected:
  eng::Animator* a = nullptr;
  void SetUp() override {
    PutController("door", kDoor);
    a = Spawn("door");
    ASSERT_NE(a, nullptr);
  }
};

TEST_F(AnimatorTransitions, BoolTransitionWaitsForItsParameter) {
  // Two full loops of "Closed" pass without a switch, so the end of a clip alone does not trigger
  // a conditional transition.
  StepSeconds(2.0f);
  EXPECT_EQ(a->GetCurrentStateName(), "Closed");
  a->SetBool("isOpen", true);
  EXPECT_EQ(a->GetCurrentStateName(), "Closed") << "transitions are taken on the next update";
  world.Step(0.02f);
  EXPECT_EQ(a->GetCurrentStateName(), "Open");
  EXPECT_TRUE(a->GetBool("isOpen"));
  a->SetBool("isOpen", false);
  world.Step(0.02f);
  EXPECT_EQ(a->GetCurrentStateName(), "Closed");
}

TEST_F(AnimatorTransitions, NumericConditionsCompareWithTheirThreshold) {
  struct Case { const char* param; float value; const char* expected; };
  // "greater" is strict: a count of 2 does not pass the threshold 2, but 3 does; likewise heat 0.9
  // stays and 0.95 goes.
  const Case cases[] = {{"count", 2, "Closed"}, {"count", 3, "Many"}, {"heat", 0.9f, "Closed"}, {"heat", 0.95f, "Hot"}};
  for (const Case& c : cases) {
    // Running SetUp again loads the scene anew for each row, so the state and parameter values of
    // the previous row do not carry over. It also replaces the pointer a.
    SetUp();
    if (std::string(c.param) == "count") a->SetInteger(c.param, static_cast<int>(c.value));
    else a->SetFloat(c.param, c.value);
    world.Step(0.02f);
    EXPECT_EQ(a->GetCurrentStateName(), c.expected) << c.param << " = " << c.value;
  }
}

TEST_F(AnimatorTransitions, TriggerIsConsumedByOneTransition) {
  a->SetTrigger("knock");
  world.Step(0.02f);
  EXPECT_EQ(a->GetCurrentStateName(), "Shake");
  EXPECT_FALSE(a->GetBool("knock")) << "the transition took the trigger";
  // "Shake" lasts 0.5 s, so 0.6 s is enough for its exit-time transition back to "Closed".
  StepSeconds(0.6f);
  EXPECT_EQ(a->GetCurrentStateName(), "Closed");
  StepSeconds(2.0f);
  EXPECT_EQ(a->GetCurrentStateName(), "Closed") << "a used trigger does not fire again";
}

TEST_F(AnimatorTransitions, ResetTriggerCancelsAPendingTrigger) {
  a->SetTrigger("knock");
  // The reset comes before any update, so the trigger is gone when the conditions are first looked
  // at.
  a->ResetTrigger("knock");
  StepSeconds(0.5f);
  EXPECT_EQ(a->GetCurrentStateName(), "Closed");
}

TEST_F(AnimatorTransitions, PlaySwitchesByNameAndIgnoresUnknownStates) {
  a->Play("Open");
  // No step is needed here: Play takes effect immediately and starts the state at time 0.
  EXPECT_EQ(a->GetCurrentStateName(), "Open");
  EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0);
  eng::log::Capture cap;
  a->Play("Ajar");
  // An unknown name only logs a warning and leaves the running state as it was.
  EXPECT_EQ(a->GetCurrentStateName(), "Open");
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning, "no state \"Ajar\""));
}

TEST_F(AnimatorTransitions, UnknownParameterIsLoggedOnceAndIgnored) {
  eng::log::Capture cap;
  a->SetBool("isShut", true);
  a->SetBool("isShut", true);
  EXPECT_FALSE(a->GetBool("isShut"));
  // Two sets and one read of the same unknown name give a single warning, so a call repeated every
  // frame does not flood the log.
  EXPECT_EQ(cap.CountOf(eng::LogLevel::Warning), 1u);
  EXPECT_TRUE(cap.Contains("no parameter \"isShut\""));
  EXPECT_TRUE(cap.Contains("Thing"));
}

TEST_F(AnimatorTransitions, DefaultsComeFromTheController) {
  EXPECT_FLOAT_EQ(a->GetFloat("heat"), 0.5f);
  // A parameter without a "default" starts at zero, unlike heat, which declares 0.5.
  EXPECT_EQ(a->GetInteger("count"), 0);
  EXPECT_TRUE(a->HasParameter("knock"));
  EXPECT_FALSE(a->HasParameter("Knock"));
}

// An idle state only moves its clock on; any change wakes it, and states with work never rest.
TEST_F(AnimatorTransitions, AnIdleStateRestsUntilSomethingCanChange) {
  StepSeconds(0.5f);
  EXPECT_TRUE(a->IsResting()) << "Closed has no curves, events or holding transition";
  EXPECT_NEAR(a->GetNormalizedTime(), 0.5f, 1e-4f) << "a resting state's clock still runs";
  a->SetFloat("heat", 0.6f);
  EXPECT_FALSE(a->IsResting()) << "a parameter change wakes it";
  // Heat at 0.6 is below the 0.9 threshold, so the woken animator finds nothing to do and rests
  // again after one step.
  world.Step(0.02f);
  EXPECT_TRUE(a->IsResting());
  EXPECT_EQ(a->GetCurrentStateName(), "Closed");
  a->SetBool("isOpen", true);
  world.Step(0.02f);
  EXPECT_EQ(a->GetCurrentStateName(), "Open") << "a woken animator takes its transition";
  world.Step(0.02f);
  EXPECT_TRUE(a->IsResting()) << "Open waits for isOpen false";
  // Clearing isOpen matters for later: once "Shake" returns to "Closed", a true value would send
  // it straight on to "Open".
  a->SetBool("isOpen", false);
  a->Play("Shake");
  EXPECT_FALSE(a->IsResting()) << "Play wakes it";
  // Five steps of 0.05 s reach 0.25 s, still inside the 0.5 s of "Shake"; the further 0.3 s
  // carries it past the exit time.
  for (int i = 0; i < 5; ++i) {
    world.Step(0.05f);
    EXPECT_FALSE(a->IsResting()) << "Shake's exit-time transition holds: it must keep ticking";
  }
  StepSeconds(0.3f);
  EXPECT_EQ(a->GetCurrentStateName(), "Closed") << "the exit time is not slept through";
  a->SetInteger("count", 3);
  world.Step(0.02f);
  EXPECT_EQ(a->GetCurrentStateName(), "Many");
}

TEST_F(AnimatorFixture, StatesWithCurvesEventsOrAFadeNeverRest) {
  PutController("busy", R"({"parameters": [{"name": "go", "type": "trigger"}],
    "states": [{"name": "Still", "length": 1, "loop": true},
               {"name": "Bob", "length": 1, "loop": true,
                "curves": [{"path": "Lid", "property": "position.y", "keys": [[0, 0], [1, 1]]}]},
               {"name": "Beep", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Beep"}]}],
    "transitions": [{"from": "Still", "to": "Bob", "duration": 0.5, "conditions": [{"parameter": "go"}]}]})");
  eng::Animator* b = Spawn("busy");
  ASSERT_NE(b, nullptr);
  eng::Object* lid = world.FindObject("Thing/Lid");
  ASSERT_NE(lid, nullptr);
  // "Still" has no curves or events, and its only transition waits for a trigger, so one tick is
  // enough to make it rest.
  b->Tick(0.05f);
  EXPECT_TRUE(b->IsResting());
  b->SetTrigger("go");
  b->Tick(0.05f);
  b->Play("Still");
  b->CrossFade("Bob", 0.5f);
  // Eight ticks cover 0.4 s of the 0.5 s fade, so the animator is checked while still blending;
  // the later tick of 0.2 s goes beyond the fade and shows that the curve alone keeps it awake.
  for (int i = 0; i < 8; ++i) {
    b->Tick(0.05f);
    EXPECT_FALSE(b->IsResting()) << "curves at tick " << i;
  }
  float y = lid->localPosition().y;
  b->Tick(0.2f);
  EXPECT_NE(lid->localPosition().y, y) << "Bob keeps moving the lid";
  eng::log::Capture cap;
  b->Play("Beep");
  // The 1.5 s of ticks pass the event time of 0.5 s. Nothing on the object handles "Beep", so its
  // name in the log proves that it fired.
  for (int i = 0; i < 30; ++i) {
    b->Tick(0.05f);
    EXPECT_FALSE(b->IsResting()) << "events at tick " << i;
  }
  EXPECT_TRUE(cap.Contains("Beep")) << "the event still fired";
}

// ---- exit times ----

struct ExitCase {
  const char* name;
  bool loop;
  // Measured in clip lengths; as state "A" lasts 1 s, the numbers here equal seconds.
  float exitTime;
  float setAt;      // when the condition becomes true (-1: no condition)
  float leavesAt;   // expected time of the switch, seconds
};

class AnimatorExitTime : public AnimatorFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(AnimatorExitTime, LeavesAtTheExitTime) {
  const ExitCase& c = GetParam();
  // Without a condition the exit time alone decides, so the "conditions" field is omitted
  // altogether.
  std::string conds = c.setAt >= 0 ? R"(, "conditions": [{"parameter": "go"}])" : "";
  PutController("exit", std::string(R"({"parameters": [{"name": "go", "type": "bool"}],
    "states": [{"name": "A", "length": 1, "loop": )") + (c.loop ? "true" : "false") + R"(}, {"name": "B", "length": 1}],
    "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": )" + std::to_string(c.exitTime) + conds + "}]}");
  eng::Animator* a = Spawn("exit");
  ASSERT_NE(a, nullptr);
  // Driven by hand, without world frames.
  const float dt = 0.05f;
  float t = 0, switched = -1;
  // The loop gives up after 4 s; switched then stays at -1 and fails the comparison below.
  while (t < 4 && switched < 0) {
    // The small margin absorbs rounding from adding 0.05 repeatedly, so the flag is not set one
    // tick late.
    if (c.setAt >= 0 && t + 1e-4f >= c.setAt) a->SetBool("go", true);
    a->Tick(dt);
    t += dt;
    if (a->GetCurrentStateName() == "B") switched = t;
  }
  // A switch can only be seen at the end of a tick, so it may appear up to one dt away from the
  // exact time.
  EXPECT_NEAR(switched, c.leavesAt, dt + 1e-3f) << c.name;
}

// A condition met late lets a non-looping clip leave at once, at 0.8 s, but a looping one has
// missed 0.5 and waits for the next pass at 1.5 s. An exit time of 1.25 counts the first whole
// loop as well.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorExitTime,
                         ::testing::Values(ExitCase{"plain", false, 0.75f, -1, 0.75f},
                                           ExitCase{"condition early", false, 0.5f, 0.1f, 0.5f},
                                           ExitCase{"condition late", false, 0.5f, 0.8f, 0.8f},
                                           ExitCase{"loop waits for next pass", true, 0.5f, 0.8f, 1.5f},
                                           ExitCase{"loop past one", true, 1.25f, -1, 1.25f}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // Test names may not contain spaces, so "condition early" becomes
                           // "condition_early".
                           for (char& ch : n) if (ch == ' ') ch = '_';
                           return n;
                         });

}  // namespace
