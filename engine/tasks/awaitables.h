#pragma once
// What a sequence or a task can co_await (besides another Task, a nested Sequence and a Tween):
//
//   co_await eng::NextFrame();                 // the next frame's Update phase
//   co_await eng::WaitFrames(3);               // three frames
//   co_await eng::NextFixedStep();             // after the next physics step to finish (awaited in
//                                              // FixedUpdate: after this step's physics and contacts)
//   co_await eng::WaitSeconds(1.5f);           // game time: follows timeScale, stands still at 0
//   co_await eng::WaitSecondsUnscaled(1.5f);   // real time, ignores timeScale
//   co_await eng::WaitUntil([&] { return done; });   // goes on at once when it already holds
//   co_await eng::WaitWhile([&] { return busy; });
//   co_await world.LoadSceneAsync("Level");    // a std::shared_ptr<AsyncOperation>: until isDone
//   int n = co_await eng::RunInBackground(WriteFile, path, text);      // on the worker thread
//   co_await eng::RunInBackgroundOver(6, WriteFiles, batch);           // a longer job: goes on later
//
// Compiler caveat (GCC 12, our toolchain): a lambda written inside a co_await expression is destroyed
// twice when it captures by value something with a destructor - a double free. Inside co_await, capture
// by reference/pointer only, or name the lambda on the line before. WaitUntil, WaitWhile and
// RunInBackground refuse the dangerous form at compile time; other calls (a tween's OnComplete inside a
// co_await, say) cannot tell, so keep such lambdas out of co_await lines.
//
// Waits count frames, not wall-clock time: WaitSeconds(s) adds the deltaTime of each frame after the
// one it began in and goes on in the first frame where the sum reaches s (so at least one frame).
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

#include "engine/tasks/detail.h"

namespace eng {

class AsyncOperation;

namespace tasks::detail {

struct NextFrameAwaiter : PolledAwaiter<NextFrameAwaiter> {
  bool await_ready() const noexcept { return false; }
  bool Ready() override { return true; }
  void await_resume() const noexcept {}
};

struct NextFixedStepAwaiter : PolledAwaiter<NextFixedStepAwaiter, Phase::Fixed> {
  bool await_ready() const noexcept { return false; }
  bool Ready() override { return true; }
  void await_resume() const noexcept {}
};

struct FramesAwaiter : PolledAwaiter<FramesAwaiter> {
  int frames;
  explicit FramesAwaiter(int n) : frames(n) {}
  bool await_ready() const noexcept { return frames <= 0; }
  bool Ready() override { return --frames <= 0; }
  void await_resume() const noexcept {}
};

struct SecondsAwaiter : PolledAwaiter<SecondsAwaiter> {
  double seconds;
  double elapsed = 0;
  bool unscaled;
  SecondsAwaiter(float s, bool u) : seconds(s), unscaled(u) {}
  bool await_ready() const noexcept { return false; }
  bool Ready() override;
  void await_resume() const noexcept {}
};

struct ConditionAwaiter : PolledAwaiter<ConditionAwaiter> {
  std::function<bool()> pred;
  bool until;  // WaitUntil: go on when pred holds; WaitWhile: when it stops holding
  std::exception_ptr error;
  ConditionAwaiter(std::function<bool()> p, bool u) : pred(std::move(p)), until(u) {}
  bool Check() {
    try {
      return static_cast<bool>(pred()) == until;
    } catch (...) {
      error = std::current_exception();
      return true;
    }
  }
  bool await_ready() { return !pred || Check(); }
  bool Ready() override { return Check(); }
  void await_resume() {
    if (error) std::rethrow_exception(error);
  }
};

struct AsyncOpAwaiter : PolledAwaiter<AsyncOpAwaiter> {
  std::shared_ptr<AsyncOperation> op;
  explicit AsyncOpAwaiter(std::shared_ptr<AsyncOperation> o) : op(std::move(o)) {}
  bool await_ready() const;
  bool Ready() override { return await_ready(); }
  void await_resume() const noexcept {}
};

template <class F>
struct Job : JobBase {
  using R = std::invoke_result_t<F&>;
  explicit Job(F f) : fn(std::move(f)) {}
  F fn;
  std::optional<std::conditional_t<std::is_void_v<R>, char, R>> result;
  std::exception_ptr error;
  void Run() noexcept override {
    try {
      if constexpr (std::is_void_v<R>) {
        fn();
        result.emplace();
      } else {
        result.emplace(fn());
      }
    } catch (...) {
      error = std::current_exception();
    }
  }
};

template <class F>
struct BackgroundAwaiter : PolledAwaiter<BackgroundAwaiter<F>> {
  using R = typename Job<F>::R;
  std::shared_ptr<Job<F>> job;
  int frames;  // frames after the start at which a deterministic flow goes on
  BackgroundAwaiter(F f, int resumeAfterFrames)
      : job(std::make_shared<Job<F>>(std::move(f))), frames(resumeAfterFrames < 1 ? 1 : resumeAfterFrames) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    TaskScheduler& s = SchedulerFor(this->sys);
    s.Submit(job);
    s.Wait(*this, h, Phase::Frame);
  }
  // In deterministic mode (headless runs) the flow goes on exactly `frames` frames after the start,
  // waiting there for the worker only if it is still busy, so the frame a flow goes on in never
  // depends on the worker's speed; otherwise (a player's window) in the first frame after the job
  // finished, so a slow disk never stalls a frame.
  bool Ready() override {
    if (!this->sys->deterministicJobs) return this->sys->IsDone(*job);
    if (--frames > 0) return false;
    this->sys->Join(*job);
    return true;
  }
  R await_resume() {
    if (job->error) std::rethrow_exception(job->error);
    if constexpr (!std::is_void_v<R>) return std::move(*job->result);
  }
};

struct BindAwaiter {
  const Behaviour* b;
  void Bind(PromiseBase& p);
  bool await_ready() const noexcept { return true; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

}  // namespace tasks::detail

inline tasks::detail::NextFrameAwaiter NextFrame() { return {}; }
inline tasks::detail::NextFixedStepAwaiter NextFixedStep() { return {}; }
inline tasks::detail::FramesAwaiter WaitFrames(int frames) { return tasks::detail::FramesAwaiter(frames); }
// Game time: follows timeScale (stands still while it is 0).
inline tasks::detail::SecondsAwaiter WaitSeconds(float seconds) { return {seconds, false}; }
// Real (unscaled) time.
inline tasks::detail::SecondsAwaiter WaitSecondsUnscaled(float seconds) { return {seconds, true}; }
namespace tasks::detail {
// GCC 12 destroys a lambda written inside a co_await expression twice when it captures by value
// something with a destructor (a std::string, a shared_ptr): a double free. The awaitables that take a
// callable refuse such a temporary at compile time; capture by reference or pointer, pass values as
// arguments, or name the lambda before the co_await (it is then copied).
template <class F>
inline constexpr bool kSafeCallable = std::is_lvalue_reference_v<F> ||
                                      std::is_trivially_destructible_v<std::remove_cvref_t<F>> ||
                                      std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>;
}  // namespace tasks::detail

// Goes on once pred() is true (at once if it already is). pred runs on the main loop each frame; an
// exception from it is thrown at the co_await.
template <class P>
tasks::detail::ConditionAwaiter WaitUntil(P&& pred) {
  static_assert(tasks::detail::kSafeCallable<P&&>,
                "a lambda written inside co_await must not capture values with destructors (GCC 12 destroys "
                "it twice): capture by reference, or name the lambda before the co_await");
  return {std::function<bool()>(std::forward<P>(pred)), true};
}
template <class P>
tasks::detail::ConditionAwaiter WaitWhile(P&& pred) {
  static_assert(tasks::detail::kSafeCallable<P&&>,
                "a lambda written inside co_await must not capture values with destructors (GCC 12 destroys "
                "it twice): capture by reference, or name the lambda before the co_await");
  return {std::function<bool()>(std::forward<P>(pred)), false};
}

// Awaiting a scene load or unload: goes on in the first frame after the operation reports isDone
// (at once when it already has). A load held by allowSceneActivation = false never finishes.
inline tasks::detail::AsyncOpAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) {
  return tasks::detail::AsyncOpAwaiter(std::move(op));
}

// Runs fn(args...) on the background worker thread and goes on with its result on the main loop:
//
//   co_await eng::RunInBackground(WriteTextFile, path, json);          // values go as arguments
//   bool ok = co_await eng::RunInBackground([](const std::string& p) { return Check(p); }, path);
//
// fn and the arguments are copied (or moved) into the job when the co_await begins, and the job starts
// then; jobs run one at a time in the order they were started (so save files are written in the order
// asked). The job must not touch the world or the log: give it copies of what it needs. The awaiting
// flow goes on in the next frame's Update phase; if the job is still running then, the main loop waits
// for it there, so the frame a flow goes on in never depends on the worker's speed. An exception thrown
// by the job is thrown at the co_await. A flow that ends while its job runs lets the job finish (the
// result is dropped); the scheduler's destruction waits for every job.
// (A lambda written in the co_await may capture by reference but not by value: see kSafeCallable.)
template <class F, class... Args>
auto RunInBackground(F&& fn, Args&&... args) {
  static_assert(tasks::detail::kSafeCallable<F&&>,
                "a lambda written inside co_await must not capture values with destructors (GCC 12 destroys "
                "it twice): pass the values as arguments, RunInBackground(fn, args...), or name the lambda "
                "before the co_await");
  auto bound = [f = std::decay_t<F>(std::forward<F>(fn)),
                tup = std::tuple<std::decay_t<Args>...>(std::forward<Args>(args)...)]() mutable {
    return std::apply(f, tup);
  };
  return tasks::detail::BackgroundAwaiter<decltype(bound)>(std::move(bound), 1);
}

// RunInBackground for jobs that may take longer than a frame (a batch of file writes, a decode): in
// deterministic mode the flow goes on `frames` frames after the start rather than in the next one, so
// the main loop waits only for a job still unfinished by then. In a window the flow still goes on in
// the first frame after the job finished.
template <class F, class... Args>
auto RunInBackgroundOver(int frames, F&& fn, Args&&... args) {
  static_assert(tasks::detail::kSafeCallable<F&&>,
                "a lambda written inside co_await must not capture values with destructors (GCC 12 destroys "
                "it twice): pass the values as arguments, RunInBackgroundOver(n, fn, args...), or name the "
                "lambda before the co_await");
  auto bound = [f = std::decay_t<F>(std::forward<F>(fn)),
                tup = std::tuple<std::decay_t<Args>...>(std::forward<Args>(args)...)]() mutable {
    return std::apply(f, tup);
  };
  return tasks::detail::BackgroundAwaiter<decltype(bound)>(std::move(bound), frames);
}

// Ties the awaiting flow to b as well: it ends (a task is canceled) when b is destroyed. Never suspends.
inline tasks::detail::BindAwaiter BindTo(const Behaviour* b) { return {b}; }

}  // namespace eng
