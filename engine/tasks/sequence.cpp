/*
 * Hands a sequence's frame to a scheduler strand and runs its first step; later steps come from
 * the scheduler. Nested sequences join the awaiting strand, and EndRoot logs an uncaught error and
 * retires the strand. A SequenceHandle keeps just a weak reference, so it can stop a flow but not
 * keep it alive.
 */
#include "engine/tasks/sequence.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng {

namespace tasks::detail {
std::string DescribeException(const std::exception_ptr& e);

std::string OwnerLabel(const Behaviour& b) { return b.Type().name + " on \"" + b.object().Path() + "\""; }

std::shared_ptr<Strand> StartRoot(const Behaviour* owner, Sequence seq, std::weak_ptr<Strand>* slot) {
  if (!seq.h_) return {};
  if (!owner || !owner->IsAlive()) {
    log::Error("A sequence cannot be started without a live owner behaviour");
    return {};
  }
  if (!owner->object().activeInHierarchy()) {
    log::Error("A sequence of " + OwnerLabel(*owner) + " cannot be started: the object is inactive");
    return {};
  }
  TaskScheduler& sys = tasks::Get(owner->world());
  // From here the strand owns the frame; on the early returns above, seq still does and destroys
  // it.
  auto h = std::exchange(seq.h_, {});
  std::shared_ptr<Strand> s = sys.NewStrand(Strand::Kind::Sequence, h, owner);
  s->label = OwnerLabel(*owner);
  sys.AddGuard(*s, owner);
  sys.AddGuard(*s, h.promise().self);
  h.promise().strand = s.get();
  // Set before the first step, so a body that stops its own handle finds this strand.
  if (slot) *slot = s;
  h.resume();  // the first step, up to the first co_await
  return s;
}

std::coroutine_handle<> SequenceAwaiter::await_suspend(std::coroutine_handle<> h) {
  auto& cp = child.promise();
  cp.continuation = h;
  cp.strand = parent ? parent->strand : nullptr;
  if (cp.strand && cp.self && cp.strand->sys) cp.strand->sys->AddGuard(*cp.strand, cp.self);
  return child;
}
}  // namespace tasks::detail

void Sequence::promise_type::EndRoot(std::coroutine_handle<> h, promise_type& p) noexcept {
  tasks::detail::Strand* s = p.strand;
  if (p.error)
    log::Error("Unhandled exception in a sequence" + (s ? " of " + s->label : std::string()) + ": " +
               tasks::detail::DescribeException(p.error));
  if (s && s->sys) {
    // Finish may free s, so sys is copied first; h is still in its final suspension, so its
    // destruction is queued.
    TaskScheduler* sys = s->sys;
    sys->Finish(*s);  // may free s
    sys->Reap(h);
  }
}

void SequenceHandle::Start(const Behaviour* owner, Sequence seq) {
  Stop();
  tasks::detail::StartRoot(owner, std::move(seq), &s_);
}

void SequenceHandle::Stop() {
  if (auto s = s_.lock())
    if (s->sys) s->sys->Stop(*s);
  s_.reset();
}

bool SequenceHandle::IsRunning() const {
  auto s = s_.lock();
  // A stop asked for from inside the sequence counts at once, though its code runs on to the next
  // suspension.
  return s && !s->finished && !s->stopRequested;
}

void StartSequence(const Behaviour* owner, Sequence seq) { tasks::detail::StartRoot(owner, std::move(seq), nullptr); }

void StopSequences(const Behaviour* owner) {
  if (!owner || !owner->IsAlive()) return;
  if (auto* sys = owner->world().GetSystem<TaskScheduler>()) sys->StopSequencesOf(*owner);
}

}  // namespace eng
