#pragma once
// Awaitable tasks for linear asynchronous flows (start-up, level set-up, saving, loading):
//
//   eng::Task<int> CountTo(int n) { for (int i = 0; i < n; ++i) co_await eng::NextFrame(); co_return n; }
//   eng::Task<> Flow() { int n = co_await CountTo(3); co_await eng::WaitSeconds(1); ... }
//   Flow().Forget();   // fire and forget
//
// - A task starts at once, inside the call, and runs until its first suspension (like an async method).
// - Awaiting a task suspends until it ends and gives its result; its exception is thrown at the
//   co_await. A task can be awaited by one flow at a time; awaiting a finished task goes on at once.
// - An exception nobody observes (the task was forgotten, or its last Task handle was dropped without
//   awaiting it or reading Result()) is logged with eng::log::Error. It is never swallowed.
// - A task that is a member function of a behaviour (or takes a behaviour as its first parameter), or
//   that awaited eng::BindTo(b), is canceled when that behaviour is destroyed: its frame is destroyed
//   (no code of it runs again) and the task ends with eng::TaskCanceled, which its awaiter receives at
//   the scheduler's next frame pass (never from inside the destruction). An unobserved cancelation is logged as a trace line only. Tasks do not stop when
//   an object is deactivated. Do not write coroutine lambdas that capture: the lambda object dies
//   before the task's first suspension ends; use member functions or plain parameters.
// - Dropping a Task handle does not stop the task. Forget() says so explicitly.
// - TaskSource<T> makes a task that is completed by hand (SetResult / SetException / Cancel); the
//   awaiter goes on synchronously inside SetResult.
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "engine/core/behaviour.h"
#include "engine/tasks/detail.h"

namespace eng {

struct TaskCanceled : std::runtime_error {
  TaskCanceled() : std::runtime_error("the task was canceled: its owner was destroyed") {}
  explicit TaskCanceled(const std::string& why) : std::runtime_error(why) {}
};

template <class T = void>
class Task;
template <class T = void>
class TaskSource;

namespace tasks::detail {

struct TaskStateBase {
  bool done = false;
  bool observed = false;  // the result or exception was taken by an awaiter or Result()
  bool canceled = false;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;
  TaskStateBase() = default;
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;
  virtual ~TaskStateBase();  // logs an exception nobody observed
  // Marks the task ended and resumes its awaiter now (done must be set by the caller's value first).
  void CompleteAndResume();
};

template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// Everything the promise does that does not depend on T.
struct TaskPromiseCore : PromiseBase {
  std::shared_ptr<Strand> strandRef;  // keeps the flow's record alive as long as the frame
  void Init(std::coroutine_handle<> h, const Behaviour* selfBehaviour, std::shared_ptr<TaskStateBase> st);
  // End of the body: resume the awaiter, then destroy the frame (h).
  static void End(std::coroutine_handle<> h, TaskPromiseCore& p, std::shared_ptr<TaskStateBase> st) noexcept;
};

template <class T>
struct TaskPromise;

template <class T>
struct TaskPromiseValue {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  template <class U = T>
  void return_value(U&& v) {
    state->value.emplace(std::forward<U>(v));
  }
};
template <>
struct TaskPromiseValue<void> {
  std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
  void return_void() {}
};

template <class T>
struct TaskPromise : TaskPromiseCore, TaskPromiseValue<T> {
  using Handle = std::coroutine_handle<TaskPromise>;
  TaskPromise() { Init(Handle::from_promise(*this), nullptr, this->state); }
  template <class Self, class... A>
    requires std::derived_from<std::remove_cvref_t<Self>, Behaviour>
  TaskPromise(Self& self, A&...) {
    Init(Handle::from_promise(*this), &self, this->state);
  }
  template <class Self, class... A>
    requires std::derived_from<std::remove_cvref_t<Self>, Behaviour>
  TaskPromise(Self* self, A&...) {
    Init(Handle::from_promise(*this), self, this->state);
  }

  Task<T> get_return_object();
  auto initial_suspend() noexcept {
    struct Start {
      Strand* s;
      bool await_ready() const noexcept { return true; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {
        if (s) s->running = true;
      }
    };
    return Start{strand};
  }
  auto final_suspend() noexcept {
    struct End {
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle h) const noexcept {
        TaskPromise& p = h.promise();
        TaskPromiseCore::End(h, p, p.state);
      }
      void await_resume() const noexcept {}
    };
    return End{};
  }
  void unhandled_exception() { this->state->error = std::current_exception(); }
};

template <class T, bool Move>
struct TaskAwaiter {
  std::shared_ptr<TaskState<T>> st;
  std::coroutine_handle<> waiting;
  TaskAwaiter(std::shared_ptr<TaskState<T>> s) : st(std::move(s)) {}
  TaskAwaiter(const TaskAwaiter& o) : st(o.st) {}
  ~TaskAwaiter() {
    // The awaiting frame is destroyed while waiting: the task must not resume it.
    if (waiting && st && st->continuation == waiting) st->continuation = {};
  }
  bool await_ready() const noexcept { return !st || st->done; }
  bool await_suspend(std::coroutine_handle<> h) {
    if (st->continuation) throw std::logic_error("a task can be awaited by one flow at a time");
    st->continuation = h;
    waiting = h;
    return true;
  }
  T await_resume() {
    waiting = {};
    if (!st) throw std::logic_error("awaiting an empty task");
    st->observed = true;
    if (st->error) std::rethrow_exception(st->error);
    if constexpr (!std::is_void_v<T>) {
      if constexpr (Move) return std::move(*st->value);
      else return *st->value;
    }
  }
};

}  // namespace tasks::detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = tasks::detail::TaskPromise<T>;

  Task() = default;
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  bool IsValid() const { return state_ != nullptr; }
  bool IsDone() const { return state_ && state_->done; }
  bool IsCanceled() const { return state_ && state_->canceled; }
  bool IsFaulted() const { return state_ && state_->done && state_->error && !state_->canceled; }

  // The result of a finished task; throws its exception (std::logic_error while it runs).
  T Result() {
    if (!IsDone()) throw std::logic_error("the task has not finished");
    state_->observed = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return *state_->value;
  }

  // Lets the task run on without anyone awaiting it; an exception it ends with is logged.
  void Forget() { state_.reset(); }

  auto operator co_await() & { return tasks::detail::TaskAwaiter<T, false>(state_); }
  auto operator co_await() && { return tasks::detail::TaskAwaiter<T, true>(std::move(state_)); }

  // A finished task (for functions that sometimes have nothing to wait for).
  static Task FromResult() requires std::is_void_v<T> {
    auto s = std::make_shared<tasks::detail::TaskState<void>>();
    s->done = true;
    return Task(std::move(s));
  }
  template <class U>
  static Task FromResult(U&& v) requires(!std::is_void_v<T>) {
    auto s = std::make_shared<tasks::detail::TaskState<T>>();
    s->value.emplace(std::forward<U>(v));
    s->done = true;
    return Task(std::move(s));
  }

 private:
  friend struct tasks::detail::TaskPromise<T>;
  friend class TaskSource<T>;
  explicit Task(std::shared_ptr<tasks::detail::TaskState<T>> s) : state_(std::move(s)) {}
  std::shared_ptr<tasks::detail::TaskState<T>> state_;
};

template <class T>
Task<T> tasks::detail::TaskPromise<T>::get_return_object() {
  return Task<T>(this->state);
}

// A task completed by hand: for callbacks (a scene-loaded notification, a tween's end) turned into
// something a flow can await.
template <class T>
class TaskSource {
 public:
  TaskSource() = default;
  Task<T> GetTask() const { return Task<T>(state_); }
  bool IsDone() const { return state_->done; }

  template <class U = T>
  bool SetResult(U&& v) requires(!std::is_void_v<T>) {
    if (state_->done) return false;
    state_->value.emplace(std::forward<U>(v));
    Complete();
    return true;
  }
  bool SetResult() requires std::is_void_v<T> {
    if (state_->done) return false;
    Complete();
    return true;
  }
  bool SetException(std::exception_ptr e) {
    if (state_->done) return false;
    state_->error = std::move(e);
    Complete();
    return true;
  }
  bool Cancel() {
    if (state_->done) return false;
    state_->canceled = true;
    state_->error = std::make_exception_ptr(TaskCanceled("the task was canceled"));
    Complete();
    return true;
  }

 private:
  void Complete() {
    auto keep = state_;
    keep->CompleteAndResume();
  }
  std::shared_ptr<tasks::detail::TaskState<T>> state_ = std::make_shared<tasks::detail::TaskState<T>>();
};

}  // namespace eng
