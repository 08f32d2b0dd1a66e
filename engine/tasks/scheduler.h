#pragma once
// The engine facility that resumes timed sequences and awaitable tasks on the world's main loop.
//
// Install:   eng::tasks::Install(world)   adds the TaskScheduler (idempotent).
// Use:       eng::tasks::Get(world)        the scheduler, added on first use when missing. Starting a
//            sequence or a task installs it by itself, so a world never needs an explicit Install;
//            it is there for code that wants the facility present from the start.
//
// Where things resume (the scheduler's Order() is 500, so it runs after the physics facility):
// - frame waits (next frame, seconds, conditions, scene loads, background jobs): in the Update phase,
//   after every behaviour's Update and before LateUpdate, in the order the waits began;
// - physics-step waits: in AfterFixedStep, after the step's contacts were delivered.
// A wait begun during frame N is first looked at in frame N+1; one begun between frames (a test
// driving the world, an end-of-frame callback) in the next frame. Everything runs on the thread that
// calls World::Step; the only other thread is the background worker (see RunInBackground).
#include <condition_variable>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/system.h"

namespace eng {

class Behaviour;
class TaskScheduler;

namespace tasks::detail {

struct TaskStateBase;

// One linear flow: a root coroutine (a started sequence or a task) plus the nested sequences it is
// awaiting. Owned by the scheduler while it runs.
struct Strand {
  enum class Kind { Sequence, Task };
  uint64_t id = 0;
  Kind kind = Kind::Sequence;
  TaskScheduler* sys = nullptr;
  std::coroutine_handle<> root;
  const Behaviour* owner = nullptr;        // a sequence's behaviour (stops on its object's deactivation)
  std::vector<const Behaviour*> guards;    // the flow ends when any of these is destroyed
  bool running = false;                    // some frame of the flow is executing right now
  bool stopRequested = false;              // stop at the next suspension (asked while running)
  bool finished = false;                   // ended, stopped or killed
  std::function<void(TaskScheduler&)> onKill;  // tasks: mark the result canceled
  std::string label;                       // for log messages
};

enum class Phase { Frame, Fixed };

// A suspended coroutine waiting for something the scheduler polls. Lives inside an awaiter (so in the
// coroutine's frame); unlinks itself when destroyed, so a destroyed frame is never resumed.
struct WaitNode {
  WaitNode() = default;
  WaitNode(const WaitNode&) : WaitNode() {}  // copies are unlinked
  WaitNode& operator=(const WaitNode&) = delete;
  virtual ~WaitNode() { Unlink(); }
  // Called once per pass (after the start frame); true resumes. May block (background jobs).
  virtual bool Ready() = 0;
  void Unlink();
  bool linked() const { return list_ != nullptr; }

  std::coroutine_handle<> handle;
  TaskScheduler* sys = nullptr;

 private:
  friend class ::eng::TaskScheduler;
  std::vector<WaitNode*>* list_ = nullptr;
  std::size_t index_ = 0;
  long long stamp_ = 0;
};

// Work done on the background worker thread.
struct JobBase {
  virtual ~JobBase() = default;
  virtual void Run() noexcept = 0;  // on the worker
  bool done = false;                // written and read under the scheduler's hand-off lock
};

}  // namespace tasks::detail

class TaskScheduler : public EngineSystem {
 public:
  explicit TaskScheduler(World& world);
  ~TaskScheduler() override;
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  int Order() const override { return 500; }
  void Update(World&) override;
  void AfterFixedStep(World&, float) override;
  void EndFrame(World&) override;
  void OnObjectDeactivated(Object& o) override;
  void OnBehaviourDestroyed(Behaviour& b) override;

  World& world() const { return world_; }
  // Flows (sequences and tasks) running now; waits pending now (for tests and the benchmark).
  std::size_t RunningCount() const { return live_.size(); }
  std::size_t PendingWaits() const;
  // Stops every sequence whose owner is b (b's own SequenceHandles and StartSequence calls).
  void StopSequencesOf(const Behaviour& b);

  // ---- used by the coroutine types ----
  std::shared_ptr<tasks::detail::Strand> NewStrand(tasks::detail::Strand::Kind kind, std::coroutine_handle<> root,
                                                   const Behaviour* owner);
  void AddGuard(tasks::detail::Strand& s, const Behaviour* b);
  // Ends a flow: now if it is suspended (its frames are destroyed, no code of it runs again), else at
  // its next suspension.
  void Stop(tasks::detail::Strand& s);
  // Normal end of a flow; the caller destroys the root frame.
  void Finish(tasks::detail::Strand& s);
  // A stopped flow reached a suspension point: destroy it at the next safe point.
  void DeferKill(tasks::detail::Strand& s);
  // A finished root frame (suspended at its end): destroy it at the next safe point.
  void Reap(std::coroutine_handle<> h);
  void Wait(tasks::detail::WaitNode& n, std::coroutine_handle<> h, tasks::detail::Phase phase);
  // Resumes the awaiter of a canceled task in the next frame pass.
  void Post(std::shared_ptr<tasks::detail::TaskStateBase> state);
  void Submit(std::shared_ptr<tasks::detail::JobBase> job);
  void Join(tasks::detail::JobBase& job);  // blocks until the worker finished job
  bool IsDone(tasks::detail::JobBase& job);
  // True: a background job always resumes its flow in the frame after it started (waiting for the
  // worker if needed), so runs repeat exactly. False: it resumes once done, without blocking a frame.
  bool deterministicJobs = true;
  bool shuttingDown() const { return shuttingDown_; }

 private:
  void RunList(std::vector<tasks::detail::WaitNode*>& list, long long now);
  void Kill(tasks::detail::Strand& s);
  void ReapKills();
  void Unguard(tasks::detail::Strand& s);
  void WorkerLoop();

  World& world_;
  uint64_t nextId_ = 1;
  std::map<uint64_t, std::shared_ptr<tasks::detail::Strand>> live_;  // ordered: deterministic sweeps
  std::unordered_multimap<const Behaviour*, tasks::detail::Strand*> guards_;
  std::vector<tasks::detail::WaitNode*> frameWaits_, fixedWaits_;
  std::vector<std::weak_ptr<tasks::detail::Strand>> kills_;
  std::vector<std::coroutine_handle<>> reap_;
  std::vector<std::shared_ptr<tasks::detail::TaskStateBase>> posted_;
  long long fixedCount_ = 0;
  bool shuttingDown_ = false;

  // Background worker: one thread, jobs run in the order they were submitted. The mutex guards the
  // queue and each job's done flag; it is the only lock of the facility.
  std::mutex mutex_;
  std::condition_variable workCv_, doneCv_;
  std::deque<std::shared_ptr<tasks::detail::JobBase>> queue_;
  std::thread worker_;
  bool stopWorker_ = false;
};

namespace tasks {
// Adds the scheduler to world if it has none; returns it.
TaskScheduler& Install(World& world);
// The world's scheduler, installed on first use.
TaskScheduler& Get(World& world);
}  // namespace tasks

}  // namespace eng
