/*
 * Checks what a state's clip does as time passes: firing events, driving curves and reporting its
 * length, and how unusable controllers are reported. Most tests share the "brick" controller,
 * spawned on an object with an EventCounter and a SpriteRenderer, and advance it through the world
 * or by calling Tick directly. EventCounter records what it receives, while log captures show the
 * events and files that went wrong. A capture has to exist before the step or spawn whose messages
 * it checks.
 */
#include <gtest/gtest.h>

#include "animator_fixture.h"
#include "engine/animation/animation_event_receiver.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Counts the events of its object's animator.
class EventCounter : public eng::Behaviour, public eng::AnimationEventReceiver {
  ENG_BEHAVIOUR(EventCounter)
 public:
  int drops = 0;
  std::vector<float> times;
  void Awake() override {
    // The name has to match the "function" of the event in the controller; the world time is
    // stored so that the gap between two events can be checked.
    RegisterAnimationEvent("DropBrick", [this] {
      ++drops;
      times.push_back(world().time.time);
    });
  }
};
ENG_REGISTER(EventCounter)

const char* kBrick = R"({
  "parameters": [{"name": "TouchOn", "type": "bool"}],
  "states": [
    {"name": "Idle", "length": 1, "loop": true,
     "events": [{"time": 0.25, "function": "DropBrick"}],
     "curves": [{"path": "Lid", "property": "position.y", "keys": [[0, 0], [1, 2]]},
                {"property": "SpriteRenderer.color", "keys": [[0, "#ffffffff"], [1, "#ffffff00"]]}]},
    {"name": "Touched", "length": 0.5, "events": [{"time": 0, "function": "Unheard"}],
     "curves": [{"path": "Lid", "property": "active", "keys": [[0, 0]]}]},
    {"name": "Empty"}
  ],
  "transitions": [{"from": "Idle", "to": "Touched", "conditions": [{"parameter": "TouchOn"}]}]})";

class AnimatorClips : public AnimatorFixture {
 protected:
  eng::Animator* a = nullptr;
  EventCounter* counter = nullptr;
  eng::SpriteRenderer* sprite = nullptr;
  void SetUp() override {
    PutController("brick", kBrick);
    // The extra text is spliced into the behaviour list after the Animator, hence its leading
    // comma.
    a = Spawn("brick", R"(, {"type": "EventCounter"}, {"type": "SpriteRenderer"})");
    ASSERT_NE(a, nullptr);
    counter = a->object().GetBehaviour<EventCounter>();
    sprite = a->object().GetBehaviour<eng::SpriteRenderer>();
  }
};

TEST_F(AnimatorClips, EventsFireOncePerPassOfTheirTime) {
  StepSeconds(0.2f);
  EXPECT_EQ(counter->drops, 0);
  StepSeconds(0.1f);
  EXPECT_EQ(counter->drops, 1);
  StepSeconds(1.0f);  // to 1.3 s: passes 1.25 once more
  EXPECT_EQ(counter->drops, 2);
  ASSERT_EQ(counter->times.size(), 2u);
  // The event recurs once per 1 s loop; the tolerance is just over one default step of 0.05 s.
  EXPECT_NEAR(counter->times[1] - counter->times[0], 1.0f, 0.051f);
}

TEST_F(AnimatorClips, LongStepStillFiresEachPassOnce) {
  // One tick can span several loops, and every crossing within it counts.
  a->Tick(2.1f);  // passes 0.25 and 1.25; 2.25 lies beyond
  EXPECT_EQ(counter->drops, 2);
}

TEST_F(AnimatorClips, CurvesDriveChildPositionAndSpriteColour) {
  eng::Object* lid = world.FindObject("Thing/Lid");
  ASSERT_NE(lid, nullptr);
  StepSeconds(0.5f);
  // Position curves add to the child's rest position: the key value at 0.5 s is 1, and the lid
  // rests at 1, so it stands at 2.
  EXPECT_NEAR(lid->localPosition().y, 1 + 1.0f, 0.06f) << "offset from the rest height 1";
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.03f);
  // Only alpha changes between the two colour keys, so red stays at 1.
  EXPECT_FLOAT_EQ(sprite->color.r, 1);
}

TEST_F(AnimatorClips, ActiveCurveHidesChildAndMissingReceiverIsLogged) {
  eng::log::Capture cap;
  a->SetBool("TouchOn", true);
  // A single step is enough to take the transition, apply the "active" key of 0 and fire the event
  // placed at time 0 of the new state.
  world.Step(0.02f);
  EXPECT_EQ(a->GetCurrentStateName(), "Touched");
  EXPECT_FALSE(world.FindObject("Thing/Lid")->activeSelf());
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning, "nothing receives animation event \"Unheard\""));
}

TEST_F(AnimatorClips, ClipCountLengthAndSpeed) {
  EXPECT_EQ(a->GetCurrentClipCount(), 1);
  EXPECT_FLOAT_EQ(a->GetCurrentClipLength(), 1);
  a->Play("Empty");
  // "Empty" declares no length and so has no clip; it is also left out of ClipLengths, which lists
  // only 1 and 0.5.
  EXPECT_EQ(a->GetCurrentClipCount(), 0);
  EXPECT_EQ(a->ClipLengths(), (std::vector<float>{1.f, 0.5f}));
  a->Play("Idle");
  a->speed = 2;
  a->Tick(0.25f);
  // 0.25 s at speed 2 advances the 1 s clip by 0.5.
  EXPECT_NEAR(a->GetNormalizedTime(), 0.5f, 1e-4f);
  a->speed = 0;
  a->Tick(1.0f);
  EXPECT_NEAR(a->GetNormalizedTime(), 0.5f, 1e-4f) << "speed 0 holds the clip";
}

// ---- broken controllers ----

struct BadCase {
  const char* json;
  const char* field;
};

TEST_F(AnimatorFixture, BrokenControllersAreReportedWithFileAndField) {
  // The rows cover missing states, unknown names, a comparison that does not suit a bool, a
  // transition with neither condition nor exit time, and a root that is not an object.
  const BadCase cases[] = {
      {R"({"states": []})", "states"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})", "transitions[0].to"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "x"}]}]})",
       "transitions[0].conditions[0].parameter"},
      {R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "b", "mode": "greater"}]}]})",
       "transitions[0].conditions[0].mode"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "transitions[0]"},
      {R"({"parameters": [{"name": "p", "type": "vector"}], "states": [{"name": "A"}]})", "parameters[0].type"},
      {R"({"states": [{"name": "A", "curves": [{"property": "wobble", "keys": [[0, 1]]}]}]})", "states[0].curves[0]"},
      {R"({"states": [{"name": "A"}], "defaultState": "Z"})", "defaultState"},
      {"[1, 2]", "(root)"},
  };
  int i = 0;
  for (const BadCase& c : cases) {
    // Every row gets its own controller name, so the file name expected in the log identifies that
    // row alone.
    std::string name = "bad" + std::to_string(i++);
    PutController(name, c.json);
    eng::log::Capture cap;
    eng::Animator* a = Spawn(name);
    // The Animator exists even though its controller was rejected; it has no current state, and
    // calls naming parameters or states leave it that way.
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, name + ".controller.json")) << c.json;
    EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, c.field)) << c.json;
    // Still safe to drive.
    a->SetBool("b", true);
    a->Play("A");
    world.Step(0.02f);
    EXPECT_EQ(a->GetCurrentStateName(), "");
  }
}

TEST_F(AnimatorFixture, MissingControllerFileIsAnError) {
  eng::log::Capture cap;
  eng::Animator* a = Spawn("nowhere");
  // As with a rejected file, a missing one still leaves the object with its Animator.
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "nowhere.controller.json"));
}

}  // namespace
