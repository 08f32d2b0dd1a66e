#pragma once
// Timed sequences: coroutines owned by a behaviour, held through a handle.
//
//   class Fader : public eng::Behaviour {
//     eng::SequenceHandle fade;
//     eng::Sequence FadeTo(float end, float duration) {
//       float start = alpha, t = 0;
//       while (t < duration) {
//         t += world().time.deltaTime;
//         alpha = start + (end - start) * std::min(1.f, t / duration);
//         co_await eng::NextFrame();
//       }
//       alpha = end;
//     }
//     void FadeOut() { fade.Start(this, FadeTo(0, 1)); }   // a second call restarts, never stacks
//   };
//
// Rules:
// - A Sequence does nothing until started. Start runs its first step at once, inside the call, up to
//   its first co_await; the rest runs on the main loop (see scheduler.h for when each wait resumes).
// - Starting a sequence on a handle first stops the one running on that handle. Stop() ends it at once:
//   its frame is destroyed (locals' destructors run), and no code of it runs again. A sequence that
//   stops itself (directly, or by restarting its own handle) runs on to its next co_await, then ends.
// - A sequence ends when its owner behaviour is destroyed (also when its object is), and - like the
//   engines the game was written for - when the owner's object stops being active in the hierarchy.
//   Disabling the behaviour alone does not stop it. Starting one on an inactive object is an error
//   (logged; nothing runs). A sequence that is a member function of another behaviour, or a free
//   function whose first parameter is a behaviour (FadeCanvasGroup(group, ...)), also ends when that
//   one is destroyed. It never resumes into a destroyed behaviour.
// - Destroying the handle (so also destroying the behaviour that holds it) stops its sequence.
// - A sequence can co_await another Sequence (it runs as part of this one and stops with it), a Task,
//   a Tween, and everything in awaitables.h. An exception that leaves a sequence ends it and is logged
//   with eng::log::Error naming the owner; inside a nested sequence it reaches the awaiting one first.
#include <memory>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/detail.h"

namespace eng {

class Sequence;
class SequenceHandle;

namespace tasks::detail {
struct SequenceAwaiter;
std::shared_ptr<Strand> StartRoot(const Behaviour* owner, Sequence seq, std::weak_ptr<Strand>* slot);
}  // namespace tasks::detail

class [[nodiscard]] Sequence {
 public:
  struct promise_type : tasks::detail::PromiseBase {
    using Handle = std::coroutine_handle<promise_type>;
    promise_type() = default;
    template <class Self, class... A>
      requires std::derived_from<std::remove_cvref_t<Self>, Behaviour>
    promise_type(Self& s, A&...) {
      self = &s;
    }
    template <class Self, class... A>
      requires std::derived_from<std::remove_cvref_t<Self>, Behaviour>
    promise_type(Self* s, A&...) {
      self = s;
    }
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    auto initial_suspend() noexcept {
      struct Lazy {
        promise_type* p;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {
          if (p->strand) p->strand->running = true;
        }
      };
      return Lazy{this};
    }
    auto final_suspend() noexcept {
      struct End {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) const noexcept {
          promise_type& p = h.promise();
          if (p.continuation) return p.continuation;  // nested: back to the awaiting sequence
          EndRoot(h, p);
          return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
      };
      return End{};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    static void EndRoot(std::coroutine_handle<> h, promise_type& p) noexcept;
  };

  Sequence() = default;
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (h_) h_.destroy();  // never started
  }
  bool IsValid() const { return static_cast<bool>(h_); }

  // Awaited by another sequence or a task: runs as part of the awaiting flow.
  tasks::detail::SequenceAwaiter operator co_await() &&;

 private:
  friend struct tasks::detail::SequenceAwaiter;
  friend std::shared_ptr<tasks::detail::Strand> tasks::detail::StartRoot(const Behaviour*, Sequence,
                                                                         std::weak_ptr<tasks::detail::Strand>*);
  explicit Sequence(promise_type::Handle h) : h_(h) {}
  promise_type::Handle h_;
};

namespace tasks::detail {
struct SequenceAwaiter {
  Sequence::promise_type::Handle child;
  PromiseBase* parent = nullptr;
  explicit SequenceAwaiter(Sequence::promise_type::Handle c) : child(c) {}
  SequenceAwaiter(SequenceAwaiter&& o) noexcept : child(std::exchange(o.child, {})), parent(o.parent) {}
  SequenceAwaiter(const SequenceAwaiter&) = delete;
  ~SequenceAwaiter() {
    if (child) child.destroy();
  }
  void Bind(PromiseBase& p) { parent = &p; }
  bool await_ready() const noexcept { return !child; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> h);
  void await_resume() {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
  }
};
}  // namespace tasks::detail

inline tasks::detail::SequenceAwaiter Sequence::operator co_await() && {
  return tasks::detail::SequenceAwaiter(std::exchange(h_, {}));
}

// A behaviour's slot for one running sequence (one per kind of sequence it runs).
class SequenceHandle {
 public:
  SequenceHandle() = default;
  ~SequenceHandle() { Stop(); }
  SequenceHandle(const SequenceHandle&) = delete;
  SequenceHandle& operator=(const SequenceHandle&) = delete;
  SequenceHandle(SequenceHandle&& o) noexcept : s_(std::move(o.s_)) {}
  SequenceHandle& operator=(SequenceHandle&& o) noexcept {
    if (this != &o) {
      Stop();
      s_ = std::move(o.s_);
    }
    return *this;
  }

  // Stops the sequence running on this handle, then starts seq for owner and runs its first step.
  void Start(const Behaviour* owner, Sequence seq);
  // Ends the running sequence, if any.
  void Stop();
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

 private:
  std::weak_ptr<tasks::detail::Strand> s_;
};

// Starts seq for owner without a handle: it runs until it ends or its owner goes.
void StartSequence(const Behaviour* owner, Sequence seq);
// Stops every sequence owner runs (through handles or StartSequence).
void StopSequences(const Behaviour* owner);

}  // namespace eng
