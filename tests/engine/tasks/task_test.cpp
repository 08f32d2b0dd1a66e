// Awaitable tasks: linear flows awaiting frames, delays, conditions, other tasks, scene loads and
// background jobs; exceptions, cancelation with their behaviour, fire and forget.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tasks/tasks.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Shared by the tests and kept between them, so SetUp empties it. Tests that compare its size or
// its whole content rely on that.
std::vector<std::string>& Trail() {
  static std::vector<std::string> t;
  return t;
}
void Mark(const std::string& s) { Trail().push_back(s); }
bool Marked(const std::string& s) {
  for (auto& x : Trail())
    if (x == s) return true;
  return false;
}

// Reads the current world without a null check, so it may be called only while a world exists.
long long Frame() { return eng::World::Current()->time.frameCount; }

// Suspends once per frame counted. With n = 0 the loop body never runs and the task is complete
// when the call returns.
eng::Task<int> CountFrames(int n) {
  for (int i = 0; i < n; ++i) co_await eng::NextFrame();
  co_return n;
}

// The second count starts only after the first has ended, so the frames add up: 2 and 3 take five
// frames.
eng::Task<int> AddAfterFrames(int a, int b) {
  int x = co_await CountFrames(a);
  int y = co_await CountFrames(b);
  co_return x + y;
}

// The text is taken by value, so it is stored in the coroutine frame and still valid after the
// wait.
eng::Task<> FailsAfterAFrame(std::string what) {
  co_await eng::NextFrame();
  throw std::runtime_error(what);
}

eng::Task<> Catches() {
  try {
    co_await FailsAfterAFrame("inner failure");
    Mark("not reached");
  } catch (const std::runtime_error& e) {
    Mark(std::string("caught ") + e.what());
  }
}

eng::Task<> Rethrows() { co_await FailsAfterAFrame("passed up"); }

// Reports the frames that passed and not the seconds, which makes time spent at a time scale of
// zero visible.
eng::Task<> Delays(float seconds) {
  long long start = Frame();
  co_await eng::WaitSeconds(seconds);
  Mark("delay took " + std::to_string(Frame() - start) + " frames");
}

// Holds only a pointer, so the caller's flag has to outlive the wait.
eng::Task<> Until(const bool* flag) {
  co_await eng::WaitUntil([flag] { return *flag; });
  Mark("condition held at frame " + std::to_string(Frame()));
}

}  // namespace

// A behaviour with member tasks: they end (canceled) when it is destroyed.
class TaskOwner : public eng::Behaviour {
  ENG_BEHAVIOUR(TaskOwner)
 public:
  int resumed = 0;
  eng::Task<int> Slow() {
    // Its destructor runs when the coroutine frame goes away, whether by completion or by
    // cancelation, and touches no member of the behaviour.
    struct Guard {
      ~Guard() { Mark("slow frame destroyed"); }
    } g;
    co_await eng::WaitSeconds(1);
    ++resumed;  // would touch a destroyed behaviour
    co_return 7;
  }
  eng::Task<> LoadsScene(std::string name) {
    // The operation is kept in a variable because its state is read again after the await.
    auto op = world().LoadSceneAsync(name, eng::LoadSceneMode::Additive);
    Mark("load asked at frame " + std::to_string(world().time.frameCount));
    co_await op;
    // Looks the object up at the moment of resumption, which proves that the scene was in the
    // world before the flow went on.
    Mark("load done at frame " + std::to_string(world().time.frameCount) + " done=" +
         (op->isDone() ? "1" : "0") + " found=" + (world().FindObject("Loaded") ? "1" : "0"));
  }
};
ENG_REGISTER(TaskOwner)

namespace {
eng::Task<> AwaitsSlow(eng::Task<int> t) {
  try {
    // The flow takes the task by value and moves it into the await, so no one else holds it when
    // the cancelation arrives.
    int v = co_await std::move(t);
    Mark("slow gave " + std::to_string(v));
  } catch (const eng::TaskCanceled&) {
    Mark("awaiter saw the cancelation at frame " + std::to_string(Frame()));
  }
}
}  // namespace

class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override { Trail().clear(); }
  eng::World world;
};

TEST_F(TaskTest, StartsAtOnceAndGivesItsResult) {
  eng::Task<int> t = CountFrames(0);
  EXPECT_TRUE(t.IsDone());  // nothing to wait for: done inside the call
  EXPECT_EQ(t.Result(), 0);
  eng::Task<int> u = AddAfterFrames(2, 3);
  EXPECT_FALSE(u.IsDone());
  // Asking too early throws; it does not block until the value is there.
  EXPECT_THROW(u.Result(), std::logic_error);
  // Five frames are needed in all, so the task is still one short after four.
  world.StepFrames(4, kDt);
  EXPECT_FALSE(u.IsDone());
  world.Step(kDt);
  ASSERT_TRUE(u.IsDone());
  EXPECT_EQ(u.Result(), 5);
}

TEST_F(TaskTest, DelaysInGameTime) {
  // Starts at frame 0. The first 100 frames add no game time but still count, so the 30 that
  // follow end in frame 129.
  Delays(0.5f).Forget();
  world.time.timeScale = 0;
  world.StepFrames(100, kDt);
  EXPECT_TRUE(Trail().empty());
  world.time.timeScale = 1;
  world.StepFrames(30, kDt);
  EXPECT_TRUE(Marked("delay took 129 frames"));  // frames 100..129 add up the 0.5 s
}

TEST_F(TaskTest, AwaitsACondition) {
  bool flag = false;
  Until(&flag).Forget();
  world.StepFrames(5, kDt);
  EXPECT_TRUE(Trail().empty());
  flag = true;
  world.Step(kDt);  // frame 5
  EXPECT_TRUE(Marked("condition held at frame 5"));
}

TEST_F(TaskTest, AwaitedTaskPassesItsExceptionToTheAwaiter) {
  eng::log::Capture cap;
  Catches().Forget();
  // The inner task fails in the first frame; the second gives the awaiter time to resume in case
  // it goes on a frame later.
  world.StepFrames(2, kDt);
  EXPECT_TRUE(Marked("caught inner failure"));
  EXPECT_FALSE(Marked("not reached"));
  EXPECT_EQ(cap.CountOf(eng::LogLevel::Error), 0u);  // observed, so not logged
}

TEST_F(TaskTest, AForgottenTaskLogsItsException) {
  eng::log::Capture cap;
  FailsAfterAFrame("lost in the void").Forget();
  world.Step(kDt);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "Unhandled exception in a task: lost in the void"));
}

TEST_F(TaskTest, AnExceptionPassedUpToAForgottenTaskIsLoggedOnce) {
  eng::log::Capture cap;
  // The exception passes through two tasks. The inner one has an awaiter that observed it, so only
  // the outer, forgotten one reports it.
  Rethrows().Forget();
  world.StepFrames(2, kDt);
  EXPECT_EQ(cap.CountOf(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(cap.Contains("passed up"));
}

TEST_F(TaskTest, AHeldTaskLogsAnUnobservedExceptionWhenDropped) {
  eng::log::Capture cap;
  {
    eng::Task<> t = FailsAfterAFrame("dropped");
    world.Step(kDt);
    // The failure is stored in the held task; the log entry comes when the task is destroyed at
    // the end of the block.
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_EQ(cap.CountOf(eng::LogLevel::Error), 0u);  // someone may still look at it
  }
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "dropped"));
  // A second capture keeps this half apart from the error that the first half logged on purpose.
  eng::log::Capture cap2;
  {
    eng::Task<> t = FailsAfterAFrame("read");
    world.Step(kDt);
    // Result rethrows the stored exception, and reading it this way counts as observing it, so
    // dropping the task logs nothing.
    EXPECT_THROW(t.Result(), std::runtime_error);
  }
  EXPECT_EQ(cap2.CountOf(eng::LogLevel::Error), 0u);
}

TEST_F(TaskTest, AMemberTaskIsCanceledWithItsBehaviourAndItsAwaiterIsTold) {
  eng::Object* o = world.CreateObject("Owner");
  auto* owner = o->AddBehaviour<TaskOwner>();
  world.Step(kDt);
  eng::log::Capture cap;
  // Slow runs up to its one-second wait inside this call. That wait needs 60 frames, so the
  // destruction in frame 6 finds it suspended.
  eng::Task<> waiting = AwaitsSlow(owner->Slow());
  world.StepFrames(5, kDt);  // frames 1..5
  world.Destroy(o);
  world.Step(kDt);  // frame 6: destroyed at its end
  EXPECT_TRUE(Marked("slow frame destroyed"));
  // The task's frame is already gone, but its awaiter is resumed in the next frame and not during
  // the destruction.
  EXPECT_FALSE(waiting.IsDone());
  world.Step(kDt);  // frame 7: the awaiter hears of it
  EXPECT_TRUE(Marked("awaiter saw the cancelation at frame 7"));
  EXPECT_TRUE(waiting.IsDone());
  // Goes well past the original one-second wait, so a late resumption would leave its mark.
  world.StepSeconds(2, kDt);
  EXPECT_FALSE(Marked("slow gave 7"));
  EXPECT_EQ(cap.CountOf(eng::LogLevel::Error), 0u);
  // Cancelation must not leave a task behind in the scheduler's count.
  EXPECT_EQ(eng::tasks::Get(world).RunningCount(), 0u);
}

TEST_F(TaskTest, AnUnawaitedCancelationIsOnlyATrace) {
  eng::Object* o = world.CreateObject("Owner");
  auto* owner = o->AddBehaviour<TaskOwner>();
  eng::log::Capture cap;
  owner->Slow().Forget();
  // Immediate destruction cancels within the call, so the checks need no frame.
  world.DestroyImmediate(o);
  EXPECT_TRUE(Marked("slow frame destroyed"));
  EXPECT_EQ(cap.CountOf(eng::LogLevel::Error), 0u);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Trace, "canceled"));
}

TEST_F(TaskTest, BindToTiesAFreeTaskToABehaviour) {
  struct Local {
    static eng::Task<> Bound(const eng::Behaviour* b) {
      // Awaited before the long wait, since the tie has to exist by the time the behaviour is
      // destroyed. It lets a task that is not a member follow the behaviour's life.
      co_await eng::BindTo(b);
      co_await eng::WaitSeconds(1);
      Mark("bound task went on");
    }
  };
  eng::Object* o = world.CreateObject("Owner");
  auto* owner = o->AddBehaviour<TaskOwner>();
  Local::Bound(owner).Forget();
  world.Step(kDt);
  world.Destroy(o);
  world.StepSeconds(2, kDt);
  EXPECT_FALSE(Marked("bound task went on"));
}

TEST_F(TaskTest, AwaitsASceneLoadUntilItIsDone) {
  auto content = std::make_shared<eng::Content>();
  content->InitForTests("/nonexistent", {"Extra"});
  // The scene is supplied as an in-memory document under the path the content gives for its name,
  // so the test needs no scene file on disk.
  content->PutDocument(content->ScenePath("Extra"), R"({"objects":[{"name":"Loaded"}]})");
  eng::World w(content);
  eng::Object* o = w.CreateObject("Owner");
  auto* owner = o->AddBehaviour<TaskOwner>();
  w.Step(kDt);
  owner->LoadsScene("Extra").Forget();
  EXPECT_TRUE(Marked("load asked at frame 1"));
  // The operation reaches 0.5 and 0.9 at the ends of frames 1 and 2 and activates at the end of
  // frame 3; the task goes on in frame 4's Update, with the scene's objects there.
  w.StepFrames(3, kDt);
  EXPECT_TRUE(w.FindObject("Loaded"));
  // The one entry is the request mark: the scene's object exists already, but the task has not
  // resumed yet.
  EXPECT_EQ(Trail().size(), 1u);
  w.Step(kDt);
  EXPECT_TRUE(Marked("load done at frame 4 done=1 found=1"));
}

TEST_F(TaskTest, ATaskSourceResumesItsAwaiterInsideSetResult) {
  eng::TaskSource<std::string> src;
  struct Local {
    static eng::Task<> Awaits(eng::Task<std::string> t) {
      std::string s = co_await std::move(t);
      Mark("got " + s);
    }
  };
  Local::Awaits(src.GetTask()).Forget();
  EXPECT_TRUE(Trail().empty());
  // Resumes the waiting flow before returning, so its mark is there without a single frame.
  EXPECT_TRUE(src.SetResult("hello"));
  EXPECT_TRUE(Marked("got hello"));
  // A source takes one result; a later attempt returns false and leaves the first in place.
  EXPECT_FALSE(src.SetResult("again"));
}

TEST_F(TaskTest, ATaskCanBeAwaitedByOneFlowAtATime) {
  eng::TaskSource<> src;
  eng::Task<> shared = src.GetTask();
  struct Local {
    // Takes the task by reference so that both flows wait on the same one. It has to outlive them.
    static eng::Task<> Awaits(eng::Task<>& t, std::string name) {
      try {
        co_await t;
        Mark(name + " went on");
      } catch (const std::logic_error&) {
        Mark(name + " refused");
      }
    }
  };
  Local::Awaits(shared, "first").Forget();
  Local::Awaits(shared, "second").Forget();
  // The refusal comes as an exception at the second await, at once and without disturbing the flow
  // that was there first.
  EXPECT_TRUE(Marked("second refused"));
  src.SetResult();
  EXPECT_TRUE(Marked("first went on"));
}

TEST_F(TaskTest, ATaskCanAwaitASequence) {
  struct Local {
    static eng::Sequence Steps() {
      co_await eng::NextFrame();
      Mark("sequence step at frame " + std::to_string(Frame()));
    }
    static eng::Task<> Runs() {
      co_await Steps();
      Mark("task after sequence at frame " + std::to_string(Frame()));
    }
  };
  Local::Runs().Forget();
  world.StepFrames(2, kDt);
  // Both marks carry frame 0, so the end of the sequence resumes the task in the same frame and
  // adds no wait.
  EXPECT_TRUE(Marked("sequence step at frame 0"));
  EXPECT_TRUE(Marked("task after sequence at frame 0"));
}

// ---- background jobs ----

TEST_F(TaskTest, ABackgroundJobRunsOnTheWorkerAndTheFlowGoesOnInTheNextFrameOnTheMainLoop) {
  const std::thread::id mainThread = std::this_thread::get_id();
  struct Result {
    std::thread::id jobThread;
    std::thread::id resumeThread;
    bool resumedInFrame = false;
    long long startFrame = -1, resumeFrame = -1;
    int value = 0;
  } r;
  struct Local {
    static eng::Task<> Flow(Result* r) {
      eng::World& w = *eng::World::Current();
      r->startFrame = w.time.frameCount;
      r->value = co_await eng::RunInBackground([r] {
        // Written on the worker thread and read on the main one only after the await has
        // completed, so the two accesses do not overlap.
        r->jobThread = std::this_thread::get_id();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // slower than a frame
        return 41 + 1;
      });
      r->resumeThread = std::this_thread::get_id();
      r->resumedInFrame = w.inFrame();
      r->resumeFrame = w.time.frameCount;
    }
  };
  world.Step(kDt);
  Local::Flow(&r).Forget();
  // The job sleeps for 30 ms, yet one step is enough, because jobs are deterministic unless that
  // is switched off as in the next test.
  world.Step(kDt);  // the main loop waits for the job here
  EXPECT_EQ(r.value, 42);
  EXPECT_NE(r.jobThread, mainThread);
  EXPECT_EQ(r.resumeThread, mainThread);
  EXPECT_TRUE(r.resumedInFrame);
  EXPECT_EQ(r.resumeFrame, r.startFrame);  // started between frames: the very next frame
}

TEST_F(TaskTest, OutsideDeterministicModeASlowJobNeverStallsAFrame) {
  // Switched off before the flow starts, so a frame no longer waits for a job that is due.
  eng::tasks::Install(world).deterministicJobs = false;
  std::atomic<bool> release{false};
  bool resumed = false;
  struct Local {
    static eng::Task<> Flow(std::atomic<bool>* release, bool* resumed) {
      co_await eng::RunInBackground([release] {
        while (!release->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      });
      *resumed = true;
    }
  };
  Local::Flow(&release, &resumed).Forget();
  world.StepFrames(5, kDt);  // would hang here if a frame waited for the worker
  // A check that does not abort the test matters here: returning early would skip the release and
  // leave the worker looping on a local that is gone.
  EXPECT_FALSE(resumed);
  release = true;
  // With the worker's timing left open, the test polls for up to 200 short frames, so a flow that
  // never resumes fails the test and does not hang it.
  for (int i = 0; i < 200 && !resumed; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world.Step(kDt);
  }
  EXPECT_TRUE(resumed);
}

TEST_F(TaskTest, ALongJobGoesOnAfterItsFramesWhateverItsSpeedAndOnlyThatFrameWaits) {
  // Tries a job that ends right after its release and one that needs 40 ms more; both have to
  // resume in the fourth frame.
  for (int extraMs : {0, 40}) {
    std::atomic<bool> release{false};
    bool resumed = false;
    struct Local {
      static eng::Task<> Flow(std::atomic<bool>* release, int extraMs, bool* resumed) {
        // The first argument is the number of frames the job may span: three pass without waiting
        // and the fourth collects the result.
        co_await eng::RunInBackgroundOver(4, [release, extraMs] {
          while (!release->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          std::this_thread::sleep_for(std::chrono::milliseconds(extraMs));
        });
        *resumed = true;
      }
    };
    Local::Flow(&release, extraMs, &resumed).Forget();
    world.StepFrames(3, kDt);  // would hang here if one of these frames waited for the worker
    EXPECT_FALSE(resumed) << extraMs;
    release = true;
    world.Step(kDt);  // the fourth frame: waits for the job when it is still running
    EXPECT_TRUE(resumed) << extraMs;
  }
}

TEST_F(TaskTest, BackgroundJobsRunInOrderAndTheirExceptionsReachTheAwaiter) {
  const std::string dir = (std::filesystem::temp_directory_path() / "beehive_task_test").string();
  std::filesystem::create_directories(dir);
  struct Local {
    static eng::Task<> Saves(std::string dir) {
      for (int i = 0; i < 3; ++i) {
        std::string path = dir + "/file" + std::to_string(i) + ".txt";
        co_await eng::RunInBackground(
            [](const std::string& p, int n) {
              std::ofstream f(p);
              f << "content " << n;
            },
            path, i);
        Mark("saved " + std::to_string(i) + " at frame " + std::to_string(Frame()));
      }
      std::string note = "named lambdas may capture values";
      // The job returns the length of the text, 32 characters, which is the number expected in the
      // trail.
      auto job = [note] { return note.size(); };  // named before the co_await: copied into the job
      std::size_t n = co_await eng::RunInBackground(job);
      Mark("named job gave " + std::to_string(n));
      try {
        // The explicit return type gives the job an int result; a body that only throws would be
        // deduced as void.
        co_await eng::RunInBackground([]() -> int { throw std::runtime_error("disk full"); });
      } catch (const std::runtime_error& e) {
        Mark(std::string("job failed: ") + e.what());
      }
    }
  };
  Local::Saves(dir).Forget();
  // One job ends per frame: three saves in frames 0 to 2, the named job in frame 3 and the failing
  // one in frame 4, so six frames leave one spare.
  world.StepFrames(6, kDt);
  // Comparing the whole list checks the order as well, and would show an extra or repeated
  // resumption.
  EXPECT_EQ(Trail(), (std::vector<std::string>{"saved 0 at frame 0", "saved 1 at frame 1", "saved 2 at frame 2",
                                               "named job gave 32", "job failed: disk full"}));
  for (int i = 0; i < 3; ++i) {
    std::ifstream f(dir + "/file" + std::to_string(i) + ".txt");
    std::string s;
    std::getline(f, s);
    EXPECT_EQ(s, "content " + std::to_string(i));
  }
  std::filesystem::remove_all(dir);
}

TEST_F(TaskTest, AJobWhoseFlowEndsStillFinishes) {
  // Declared outside the block because the job still writes to it after its flow is canceled, up
  // to the end of the world.
  std::atomic<bool> ran{false};
  {
    eng::World w;
    eng::Object* o = w.CreateObject("Owner");
    auto* owner = o->AddBehaviour<TaskOwner>();
    struct Local {
      // The unnamed first parameter ties this free flow to the behaviour, so destroying the owner
      // cancels it.
      static eng::Task<> Flow(TaskOwner&, std::atomic<bool>* ran) {
        co_await eng::RunInBackground([ran] {
          // Keeps the job busy long enough that the cancelation normally arrives while it is
          // running.
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          ran->store(true);
        });
        Mark("must not resume");
      }
    };
    Local::Flow(*owner, &ran).Forget();
    w.DestroyImmediate(o);  // cancels the flow; the job runs on
  }  // the scheduler waits for the worker
  EXPECT_TRUE(ran.load());
  EXPECT_FALSE(Marked("must not resume"));
}

TEST_F(TaskTest, TheSameFlowGivesTheSameFramesEveryRun) {
  auto run = [] {
    // SetUp runs once per test, so the second run has to empty the trail itself.
    Trail().clear();
    eng::World w;
    struct Local {
      static eng::Task<> Flow() {
        for (int i = 0; i < 4; ++i) {
          // The sleeps alternate between 0 and 5 ms, so the jobs differ in speed while the frames
          // they resume in must not.
          co_await eng::RunInBackground([i] { std::this_thread::sleep_for(std::chrono::milliseconds(5 * (i % 2))); });
          co_await eng::WaitSeconds(0.05f);
          Mark("step " + std::to_string(i) + " frame " + std::to_string(Frame()));
        }
      }
    };
    Local::Flow().Forget();
    // A round takes about one frame for the job and three for the 0.05 s wait, so four rounds fit
    // well within 30 frames.
    w.StepFrames(30, kDt);
    // The lambda returns by value, so a is a copy that the clearing in the second run cannot
    // touch.
    return Trail();
  };
  auto a = run();
  auto b = run();
  // Without this check, two runs that both stopped early would still compare as equal.
  EXPECT_EQ(a.size(), 4u);
  EXPECT_EQ(a, b);
}
