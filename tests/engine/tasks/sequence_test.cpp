// Timed sequences: start, stop, restart through a handle, the waits, and the end with their owner.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tasks/tasks.h"

namespace {

// The frame numbers expected below follow from this step: 0.5 s of waiting is 30 frames.
constexpr float kDt = 1.0f / 60.0f;

// The list is a function-local static, so it outlives the worlds and can still record sentinels
// destroyed during world teardown. It also carries over between tests, which is why SetUp clears
// it.
std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}
void Note(const std::string& s) { Events().push_back(s); }

// Records its destruction: shows a stopped sequence's frame (and its locals) is gone.
struct Sentinel {
  std::string name;
  explicit Sentinel(std::string n) : name(std::move(n)) {}
  ~Sentinel() { Note(name + " destroyed"); }
};

}  // namespace

class SeqHost : public eng::Behaviour {
  ENG_BEHAVIOUR(SeqHost)
 public:
  eng::SequenceHandle main;
  eng::SequenceHandle other;
  int counter = 0;

  void Update() override { Note("Update " + std::to_string(world().time.frameCount)); }
  void LateUpdate() override { Note("LateUpdate " + std::to_string(world().time.frameCount)); }

  // Runs n waits, and the end note comes after the last of them. With n = 2, started between
  // frames 0 and 1, it notes step 0 inside Start, step 1 in frame 1 and the end in frame 2. The
  // tag is taken by value because a reference to a caller's temporary would dangle after the first
  // suspension.
  eng::Sequence Frames(std::string tag, int n) {
    for (int i = 0; i < n; ++i) {
      Note(tag + " step " + std::to_string(i) + " f" + std::to_string(world().time.frameCount));
      co_await eng::NextFrame();
    }
    Note(tag + " end f" + std::to_string(world().time.frameCount));
  }
  eng::Sequence Waits(std::string tag, float seconds) {
    // Declared before the wait, so it lives in the coroutine frame and reports both a normal
    // finish and a stop in the middle of the wait.
    Sentinel s(tag);
    Note(tag + " begin");
    co_await eng::WaitSeconds(seconds);
    // Counts the waits that ran to their end; a stopped sequence leaves it unchanged.
    ++counter;
    Note(tag + " after wait f" + std::to_string(world().time.frameCount));
  }
  eng::Sequence Unscaled(float seconds) {
    co_await eng::WaitSecondsUnscaled(seconds);
    Note("unscaled done f" + std::to_string(world().time.frameCount));
  }
  // Has to be started on main, since it replaces the sequence on that same handle while its own
  // body is still executing.
  eng::Sequence Restarter() {
    Note("restarter begin");
    co_await eng::NextFrame();
    Note("restarter restarts itself");
    main.Start(this, Frames("fresh", 1));
    Note("restarter goes on to its next wait");
    co_await eng::NextFrame();
    Note("restarter must not get here");
  }
  eng::Sequence Child(std::string tag, bool fail) {
    Sentinel s(tag + " child");
    Note(tag + " child begin");
    co_await eng::NextFrame();
    // Thrown after a suspension, so the exception has to travel through a resumed child and not
    // just out of the initial call.
    if (fail) throw std::runtime_error("child failed");
    Note(tag + " child end");
  }
  eng::Sequence Parent(std::string tag, bool childFails) {
    Note(tag + " parent begin");
    try {
      co_await Child(tag, childFails);
      Note(tag + " parent after child");
    } catch (const std::exception& e) {
      Note(tag + " parent caught: " + e.what());
    }
    // This wait stands after the handler because C++ does not allow co_await inside a catch block.
    // It also shows that the parent can suspend again after catching.
    co_await eng::NextFrame();
    Note(tag + " parent end");
  }
  eng::Sequence Throws() {
    co_await eng::NextFrame();
    throw std::runtime_error("boom in a sequence");
  }
  eng::Sequence DestroysOwnObject() {
    co_await eng::NextFrame();
    Note("destroying own object");
    // From here on this points at a destroyed behaviour. No member may be used before the next
    // wait, and the note after it calls a free function only.
    world().DestroyImmediate(&object());
    co_await eng::NextFrame();  // must end here
    Note("resumed into a destroyed behaviour");
  }
  eng::Sequence Fixed(int n) {
    for (int i = 0; i < n; ++i) {
      co_await eng::NextFixedStep();
      // Time is printed in whole milliseconds; adding 0.5 before the cast rounds to nearest, so a
      // float just under 0.02 still gives 20 and not 19.
      Note("fixed " + std::to_string(i) + " fixedTime " + std::to_string(static_cast<int>(world().time.fixedTime * 1000 + 0.5)));
    }
  }
};
ENG_REGISTER(SeqHost)

// A behaviour whose own member sequence is run by another behaviour.
class SeqHelper : public eng::Behaviour {
  ENG_BEHAVIOUR(SeqHelper)
 public:
  // As a member coroutine it keeps a pointer to the helper, so it depends on the helper even when
  // a handle of another behaviour runs it.
  eng::Sequence Blink() {
    Note("helper blink begin");
    co_await eng::WaitSeconds(1);
    Note("helper blink end");
  }
};
ENG_REGISTER(SeqHelper)

// A free function whose first parameter is a behaviour (like FadeCanvasGroup(group, ...)).
eng::Sequence Pulse(SeqHelper& target) {
  (void)target;
  // The body makes no use of target; the tie to that behaviour comes from the parameter alone.
  Note("pulse begin");
  co_await eng::WaitSeconds(1);
  Note("pulse end");
}

class SeqStarter : public eng::Behaviour {
  ENG_BEHAVIOUR(SeqStarter)
 public:
  // Has to be set before the Update of frame 2, which dereferences it without a check.
  SeqHost* host = nullptr;
  void Update() override {
    // The frame test makes this a single start; starting in each Update would keep replacing the
    // sequence on main.
    if (world().time.frameCount == 2) host->main.Start(host, host->Frames("fromUpdate", 1));
  }
};
ENG_REGISTER(SeqStarter)

// Starts a physics-step wait from inside FixedUpdate.
class SeqFixedStarter : public eng::Behaviour {
  ENG_BEHAVIOUR(SeqFixedStarter)
 public:
  eng::SequenceHandle h;
  bool started = false;
  void FixedUpdate() override {
    // FixedUpdate repeats with the physics steps, and another Start on h would stop the sequence
    // that is still waiting there.
    if (started) return;
    started = true;
    Note("FixedUpdate at fixedTime " + std::to_string(static_cast<int>(world().time.fixedTime * 1000 + 0.5)));
    h.Start(this, AfterStep());
  }
  eng::Sequence AfterStep() {
    co_await eng::NextFixedStep();
    Note("resumed at fixedTime " + std::to_string(static_cast<int>(world().time.fixedTime * 1000 + 0.5)));
  }
};
ENG_REGISTER(SeqFixedStarter)

class SequenceTest : public ::testing::Test {
 protected:
  // Gives each test a fresh host in its own world. No frame has run yet, so tests step once before
  // they start sequences on it.
  void SetUp() override {
    Events().clear();
    obj = world.CreateObject("Host");
    host = obj->AddBehaviour<SeqHost>();
  }
  bool Has(const std::string& e) const {
    for (auto& x : Events())
      if (x == e) return true;
    return false;
  }
  // Gives the position of the first exact match, or -1 when there is none.
  int IndexOf(const std::string& e) const {
    for (std::size_t i = 0; i < Events().size(); ++i)
      if (Events()[i] == e) return static_cast<int>(i);
    return -1;
  }
  // The scheduler's counts reveal sequences or waits left behind that no event would show.
  eng::TaskScheduler& sched() { return eng::tasks::Get(world); }

  eng::World world;
  eng::Object* obj = nullptr;
  SeqHost* host = nullptr;
};

TEST_F(SequenceTest, FirstStepRunsInsideStartAndTheRestInLaterFrames) {
  world.Step(kDt);  // frame 0: Start
  // The frame counter already reads 1 between frames 0 and 1, so the step run inside Start and the
  // one resumed by the next Step both carry f1.
  host->main.Start(host, host->Frames("a", 2));
  EXPECT_TRUE(Has("a step 0 f1"));
  EXPECT_TRUE(host->main.IsRunning());
  world.Step(kDt);  // frame 1
  EXPECT_TRUE(Has("a step 1 f1"));
  world.Step(kDt);  // frame 2
  EXPECT_TRUE(Has("a end f2"));
  EXPECT_FALSE(host->main.IsRunning());
  EXPECT_EQ(sched().RunningCount(), 0u);
}

TEST_F(SequenceTest, NextFrameResumesAfterUpdateAndBeforeLateUpdate) {
  world.Step(kDt);
  Events().clear();
  host->main.Start(host, host->Frames("a", 1));
  world.Step(kDt);  // frame 1
  int upd = IndexOf("Update 1"), res = IndexOf("a end f1"), late = IndexOf("LateUpdate 1");
  // The order checks mean something only if all three events exist: a missing one has index -1 and
  // could pass as the earlier one.
  ASSERT_GE(upd, 0);
  ASSERT_GE(res, 0);
  ASSERT_GE(late, 0);
  EXPECT_LT(upd, res);
  EXPECT_LT(res, late);
}

TEST_F(SequenceTest, AWaitBegunDuringAFrameIsFirstLookedAtInTheNextFrame) {
  // SeqStarter's Update (frame 1) starts a sequence: its NextFrame goes on in frame 2, not later in
  // frame 1. One started between frames goes on in the very next frame.
  world.Step(kDt);
  auto* starter = world.CreateObject("Starter")->AddBehaviour<SeqStarter>();
  starter->host = host;
  // The starter came after frame 0, so it needs a frame of its own before the Update that starts
  // the sequence.
  world.Step(kDt);  // frame 1: SeqStarter.Start
  world.Step(kDt);  // frame 2: starts in Update
  EXPECT_TRUE(Has("fromUpdate step 0 f2"));
  EXPECT_FALSE(Has("fromUpdate end f2"));
  world.Step(kDt);
  EXPECT_TRUE(Has("fromUpdate end f3"));

  host->other.Start(host, host->Frames("between", 1));  // between frames 3 and 4
  world.Step(kDt);
  EXPECT_TRUE(Has("between end f4"));
}

TEST_F(SequenceTest, StartingOnAHandleStopsTheOneRunningThere) {
  world.Step(kDt);
  host->main.Start(host, host->Waits("first", 0.5f));
  EXPECT_TRUE(Has("first begin"));
  // Each pass replaces the sequence started by the pass before, so again0 to again3 are stopped
  // and again4 is left.
  for (int i = 0; i < 5; ++i) host->main.Start(host, host->Waits("again" + std::to_string(i), 0.5f));
  // The stopped ones are gone at once: their locals were destroyed and they hold no waits.
  EXPECT_TRUE(Has("first destroyed"));
  EXPECT_TRUE(Has("again3 destroyed"));
  EXPECT_FALSE(Has("again4 destroyed"));
  EXPECT_EQ(sched().RunningCount(), 1u);
  EXPECT_EQ(sched().PendingWaits(), 1u);
  // One second is twice the wait, so a stopped sequence that had kept its wait would also raise
  // the counter within this time.
  world.StepSeconds(1, kDt);
  EXPECT_EQ(host->counter, 1);  // restarted, not stacked
  EXPECT_TRUE(Has("again4 after wait f30"));  // frames 1..30 of 1/60 s
  EXPECT_FALSE(host->main.IsRunning());
}

TEST_F(SequenceTest, StopEndsItAtOnce) {
  world.Step(kDt);
  host->main.Start(host, host->Waits("w", 0.1f));
  host->main.Stop();
  // Checked before any further frame, which shows that Stop destroys the coroutine frame itself
  // and does not leave it for the scheduler.
  EXPECT_TRUE(Has("w destroyed"));
  EXPECT_FALSE(host->main.IsRunning());
  // Runs well past the 0.1 s wait, so a wait that survived the stop would show up in the counter.
  world.StepSeconds(0.5f, kDt);
  EXPECT_EQ(host->counter, 0);
  host->main.Stop();  // stopping nothing is fine
}

TEST_F(SequenceTest, HandlesAreIndependent) {
  world.Step(kDt);
  host->main.Start(host, host->Waits("m", 0.1f));
  host->other.Start(host, host->Waits("o", 0.1f));
  EXPECT_EQ(sched().RunningCount(), 2u);
  world.StepSeconds(0.5f, kDt);
  EXPECT_EQ(host->counter, 2);
}

TEST_F(SequenceTest, ASequenceRestartingItsOwnHandleRunsOnToItsNextWaitThenEnds) {
  world.Step(kDt);
  host->main.Start(host, host->Restarter());
  // Frame 1 resumes the restarter. Its Start call runs the first step of the fresh sequence, then
  // returns into the old body, which goes on until its next co_await.
  world.Step(kDt);
  EXPECT_TRUE(Has("restarter restarts itself"));
  EXPECT_TRUE(Has("fresh step 0 f1"));
  EXPECT_TRUE(Has("restarter goes on to its next wait"));
  EXPECT_TRUE(host->main.IsRunning());  // the fresh one
  // The old sequence would have resumed in frame 2, so three frames are enough to show that it did
  // not.
  world.StepFrames(3, kDt);
  EXPECT_TRUE(Has("fresh end f2"));
  EXPECT_FALSE(Has("restarter must not get here"));
  EXPECT_EQ(sched().RunningCount(), 0u);
}

TEST_F(SequenceTest, EndsWhenItsObjectIsDestroyedAtTheEndOfTheFrame) {
  world.Step(kDt);
  host->main.Start(host, host->Waits("w", 0.05f));
  world.Destroy(obj);
  EXPECT_TRUE(host->main.IsRunning());  // destruction happens at the end of the frame
  // The wait of 0.05 s takes about three frames, so it is still pending when the object goes at
  // the end of this one.
  world.Step(kDt);
  EXPECT_TRUE(Has("w destroyed"));
  EXPECT_EQ(sched().RunningCount(), 0u);
  EXPECT_EQ(sched().PendingWaits(), 0u);
  world.StepSeconds(0.5f, kDt);
  EXPECT_FALSE(Has("w after wait f4"));
}

TEST_F(SequenceTest, EndsWhenOnlyItsBehaviourIsDestroyed) {
  world.Step(kDt);
  // Started without a handle on purpose of the check: main is a member of host, so it would be
  // destroyed along with it and could end the sequence by itself. The unqualified call is found
  // through the eng types of its arguments.
  StartSequence(host, host->Waits("w", 0.05f));
  world.Destroy(host);
  world.StepSeconds(0.5f, kDt);
  EXPECT_TRUE(Has("w destroyed"));
  // Searches for the text without a frame number, so a resumption in any frame would fail the
  // test.
  for (auto& e : Events()) EXPECT_EQ(e.find("after wait"), std::string::npos) << e;
  EXPECT_EQ(sched().RunningCount(), 0u);
}

TEST_F(SequenceTest, EndsWhenItsObjectIsDeactivatedButNotWhenTheBehaviourIsDisabled) {
  world.Step(kDt);
  host->main.Start(host, host->Waits("a", 0.2f));
  host->SetEnabled(false);
  EXPECT_TRUE(host->main.IsRunning());
  // Enabled again, so that the inactive parent is the one thing left that can end the sequence.
  host->SetEnabled(true);
  eng::Object* parent = world.CreateObject("Parent");
  obj->SetParent(parent);
  // Only the parent is switched off, so this covers an object that becomes inactive through its
  // ancestors. The sequence ends within the call, with no frame in between.
  parent->SetActive(false);  // deactivates the host's object in the hierarchy
  EXPECT_TRUE(Has("a destroyed"));
  EXPECT_FALSE(host->main.IsRunning());
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsAnErrorAndRunsNothing) {
  world.Step(kDt);
  obj->SetActive(false);
  // Created before Start, as it has to be in place when the error is logged.
  eng::log::Capture cap;
  host->main.Start(host, host->Frames("x", 1));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "the object is inactive"));
  EXPECT_FALSE(Has("x step 0 f1"));
  EXPECT_FALSE(host->main.IsRunning());
}

TEST_F(SequenceTest, WaitSecondsFollowsGameTimeAndStandsStillAtTimeScaleZero) {
  world.Step(kDt);
  host->main.Start(host, host->Waits("w", 0.5f));
  world.time.timeScale = 0;
  // Two seconds of frames are four times the wait, yet they add no game time.
  world.StepSeconds(2, kDt);
  EXPECT_EQ(host->counter, 0);
  // A frame now adds 2/60 s: 14 frames give about 0.467 s, which is short of 0.5, and the 15th
  // reaches it.
  world.time.timeScale = 2;  // 0.5 s of game time in 15 frames
  world.StepFrames(14, kDt);
  EXPECT_EQ(host->counter, 0);
  world.Step(kDt);
  EXPECT_EQ(host->counter, 1);
}

TEST_F(SequenceTest, WaitSecondsUnscaledIgnoresTimeScale) {
  world.Step(kDt);
  host->main.Start(host, host->Unscaled(0.5f));
  world.time.timeScale = 0;
  // Frames 1 to 29 add up to about 0.483 s of real frame time, so the wait ends in frame 30.
  world.StepFrames(29, kDt);
  EXPECT_FALSE(Has("unscaled done f30"));
  world.Step(kDt);
  EXPECT_TRUE(Has("unscaled done f30"));
}

TEST_F(SequenceTest, WaitUntilGoesOnAtOnceOrTheFrameAfterTheConditionHolds) {
  struct Local {
    // A static function with a parameter keeps the pointer in the coroutine frame. A capturing
    // lambda would keep it in the lambda object, which can be gone by the time the sequence
    // resumes. The flag itself has to outlive the sequence.
    static eng::Sequence Until(bool* flag) {
      co_await eng::WaitUntil([flag] { return *flag; });
      Note("until done");
    }
  };
  world.Step(kDt);
  bool flag = true;
  host->main.Start(host, Local::Until(&flag));
  EXPECT_TRUE(Has("until done"));  // already held: no suspension
  Events().clear();
  flag = false;
  host->main.Start(host, Local::Until(&flag));
  world.StepFrames(3, kDt);
  EXPECT_FALSE(Has("until done"));
  flag = true;
  world.Step(kDt);
  EXPECT_TRUE(Has("until done"));
}

TEST_F(SequenceTest, NextFixedStepResumesAfterEachPhysicsStep) {
  world.Step(kDt);
  Events().clear();
  host->main.Start(host, host->Fixed(3));
  world.StepFrames(4, kDt);  // 4 frames of 1/60 s: 3 physics steps of 0.02 s
  EXPECT_TRUE(Has("fixed 0 fixedTime 20"));
  EXPECT_TRUE(Has("fixed 1 fixedTime 40"));
  EXPECT_TRUE(Has("fixed 2 fixedTime 60"));
}

TEST_F(SequenceTest, NextFixedStepAwaitedInFixedUpdateResumesAfterThatStepsPhysics) {
  world.CreateObject("F")->AddBehaviour<SeqFixedStarter>();
  // With frames as long as a physics step, fixedTime moves by 20 ms per step. Reading 20 and not
  // 40 after the wait shows that it ended with the step it began in.
  world.StepFrames(3, 0.02f);
  EXPECT_TRUE(Has("FixedUpdate at fixedTime 0"));  // the first step (Start ran just before it)
  EXPECT_TRUE(Has("resumed at fixedTime 20"));     // the end of that same step
}

TEST_F(SequenceTest, NestedSequenceRunsInsideItsParentAndPassesItsExceptionUp) {
  world.Step(kDt);
  host->main.Start(host, host->Parent("ok", false));
  EXPECT_TRUE(Has("ok parent begin"));
  EXPECT_TRUE(Has("ok child begin"));
  world.Step(kDt);
  EXPECT_TRUE(Has("ok child end"));
  EXPECT_TRUE(Has("ok parent after child"));
  world.Step(kDt);
  EXPECT_TRUE(Has("ok parent end"));

  eng::log::Capture cap;
  host->main.Start(host, host->Parent("bad", true));
  // The child throws in the first of these frames and the parent catches it there; the second
  // frame completes the wait after the handler.
  world.StepFrames(2, kDt);
  EXPECT_TRUE(Has("bad parent caught: child failed"));
  EXPECT_TRUE(Has("bad parent end"));
  // An exception caught by the parent counts as handled and leaves nothing in the log.
  EXPECT_EQ(cap.CountOf(eng::LogLevel::Error), 0u);
}

TEST_F(SequenceTest, StoppingTheParentEndsTheNestedSequence) {
  world.Step(kDt);
  host->main.Start(host, host->Parent("p", false));
  // The child is suspended at its own wait here, and destroying the parent's frame takes the
  // nested one with it.
  host->main.Stop();
  EXPECT_TRUE(Has("p child destroyed"));
  world.StepFrames(3, kDt);
  EXPECT_FALSE(Has("p child end"));
}

TEST_F(SequenceTest, AnExceptionEndsTheSequenceAndIsLoggedNamingTheOwner) {
  world.Step(kDt);
  eng::log::Capture cap;
  host->main.Start(host, host->Throws());
  world.Step(kDt);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "boom in a sequence"));
  // The message names both the behaviour type and its object, so the source can be found from the
  // log.
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "SeqHost on \"Host\""));
  EXPECT_FALSE(host->main.IsRunning());
}

TEST_F(SequenceTest, AMemberSequenceOfAnotherBehaviourEndsWhenThatOneIsDestroyed) {
  eng::Object* ho = world.CreateObject("Helper");
  auto* helper = ho->AddBehaviour<SeqHelper>();
  world.Step(kDt);
  host->main.Start(host, helper->Blink());
  // The host and its handle stay alive, so the end of the sequence can come only from the helper's
  // destruction.
  world.Destroy(ho);
  world.StepSeconds(2, kDt);
  EXPECT_TRUE(Has("helper blink begin"));
  EXPECT_FALSE(Has("helper blink end"));
  EXPECT_FALSE(host->main.IsRunning());
}

TEST_F(SequenceTest, AFreeSequenceEndsWithTheBehaviourItTakesFirst) {
  eng::Object* ho = world.CreateObject("Helper");
  auto* helper = ho->AddBehaviour<SeqHelper>();
  world.Step(kDt);
  host->main.Start(host, Pulse(*helper));
  // Destroys the behaviour alone and leaves its object, unlike the test above.
  world.Destroy(helper);
  world.StepSeconds(2, kDt);
  EXPECT_TRUE(Has("pulse begin"));
  EXPECT_FALSE(Has("pulse end"));
}

TEST_F(SequenceTest, DestroyingTheHandleStopsItsSequence) {
  world.Step(kDt);
  {
    eng::SequenceHandle local;
    // The host outlives this block, which leaves the handle's destructor as the cause of the stop.
    local.Start(host, host->Waits("local", 0.1f));
  }
  EXPECT_TRUE(Has("local destroyed"));
  EXPECT_EQ(sched().RunningCount(), 0u);
}

TEST_F(SequenceTest, DestroyingItsOwnObjectFromInsideEndsItAtTheNextWait) {
  world.Step(kDt);
  host->main.Start(host, host->DestroysOwnObject());
  // host points at a destroyed behaviour after this, and main went with it, so the checks read the
  // event list and the scheduler instead of the handle.
  world.StepFrames(3, kDt);
  EXPECT_TRUE(Has("destroying own object"));
  EXPECT_FALSE(Has("resumed into a destroyed behaviour"));
  EXPECT_EQ(sched().RunningCount(), 0u);
}

TEST_F(SequenceTest, TheWorldGoingAwayEndsRunningSequences) {
  auto w = std::make_unique<eng::World>();
  auto* o = w->CreateObject("X");
  auto* h = o->AddBehaviour<SeqHost>();
  w->Step(kDt);
  h->main.Start(h, h->Waits("dying", 5));
  // Covers a sequence without a handle next to one held by a member of the dying behaviour.
  StartSequence(h, h->Waits("free", 5));
  w.reset();
  EXPECT_TRUE(Has("dying destroyed"));
  EXPECT_TRUE(Has("free destroyed"));
}
