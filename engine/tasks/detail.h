#pragma once
// Internals shared by the coroutine types of engine/tasks (Sequence, Task): the common promise part
// and the wrapper every co_await inside them goes through.
#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/tasks/scheduler.h"

namespace eng {
class World;
namespace tasks::detail {

// The scheduler of the flow p belongs to, or of the current world; throws when there is none.
TaskScheduler& SchedulerFor(TaskScheduler* known);

struct PromiseBase {
  Strand* strand = nullptr;               // the flow this frame belongs to
  const Behaviour* self = nullptr;        // the behaviour whose member function this coroutine is
  std::exception_ptr error;               // sequences: what ended the body
  std::coroutine_handle<> continuation;   // nested sequences: the frame awaiting this one

  TaskScheduler* scheduler() const { return strand ? strand->sys : nullptr; }

  template <class A>
  auto await_transform(A&& a);
};

// The awaiter for an awaited expression: its member or free operator co_await, or itself.
template <class A>
decltype(auto) GetAwaiter(A&& a) {
  if constexpr (requires { std::forward<A>(a).operator co_await(); })
    return std::forward<A>(a).operator co_await();
  else if constexpr (requires { operator co_await(std::forward<A>(a)); })
    return operator co_await(std::forward<A>(a));
  else
    return std::forward<A>(a);
}

template <class T>
using StoredAwaiter = std::conditional_t<std::is_lvalue_reference_v<T>, T, std::remove_cvref_t<T>>;

// Keeps the flow's "running" flag right across suspensions, and finishes a stopped flow at its next
// suspension point instead of letting it wait.
template <class Aw>
struct Guarded {
  Aw inner;
  PromiseBase* p;

  bool await_ready() {
    if constexpr (requires { inner.Bind(*p); }) inner.Bind(*p);
    return inner.await_ready();
  }
  template <class H>
  std::coroutine_handle<> await_suspend(H h) {
    Strand* s = p->strand;
    if (s) {
      s->running = false;
      if (s->stopRequested && s->sys) {
        s->sys->DeferKill(*s);  // stays suspended here, waiting for nothing, until destroyed
        return std::noop_coroutine();
      }
    }
    using R = decltype(inner.await_suspend(h));
    try {
      if constexpr (std::is_void_v<R>) {
        inner.await_suspend(h);
        return std::noop_coroutine();
      } else if constexpr (std::is_same_v<R, bool>) {
        if (inner.await_suspend(h)) return std::noop_coroutine();
        if (s) s->running = true;
        return h;
      } else {
        return inner.await_suspend(h);
      }
    } catch (...) {
      if (s) s->running = true;  // the exception is thrown at the co_await, in the running flow
      throw;
    }
  }
  decltype(auto) await_resume() {
    if (p->strand) p->strand->running = true;
    return inner.await_resume();
  }
};

template <class A>
auto PromiseBase::await_transform(A&& a) {
  using Aw = StoredAwaiter<decltype(GetAwaiter(std::forward<A>(a)))>;
  return Guarded<Aw>{GetAwaiter(std::forward<A>(a)), this};
}

// Frame waits all share this shape: remember the scheduler, wait in a phase.
template <class Derived, Phase P = Phase::Frame>
struct PolledAwaiter : WaitNode {
  void Bind(PromiseBase& p) { sys = p.scheduler(); }
  void await_suspend(std::coroutine_handle<> h) { SchedulerFor(sys).Wait(*this, h, P); }
};

}  // namespace tasks::detail
}  // namespace eng
