/*
 * Runs coroutine flows on the world's main loop and background jobs on one worker thread. A flow
 * started in a world is a strand held in live_; when it suspends on a polled wait, its node goes
 * into frameWaits_ or fixedWaits_, and RunList resumes it in a later pass once Ready says so.
 * Guards tie a strand to behaviours whose destruction stops it. A strand ends through Finish or
 * Kill, and frames that cannot be destroyed on the spot wait in kills_ or reap_ for ReapKills.
 */
#include "engine/tasks/scheduler.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/task.h"

namespace eng {

namespace tasks::detail {

// Only nulls the slot: erasing it would shift the nodes RunList is walking and break their index_.
// RunList squeezes the gaps out after its pass.
void WaitNode::Unlink() {
  if (list_) {
    (*list_)[index_] = nullptr;
    list_ = nullptr;
  }
}

TaskScheduler& SchedulerFor(TaskScheduler* known) {
  if (known) return *known;
  World* w = World::Current();
  if (!w) throw std::logic_error("there is no world to wait in");
  return tasks::Get(*w);
}

bool SecondsAwaiter::Ready() {
  const TimeState& t = sys->world().time;
  // Time is added once per pass. The small margin below absorbs rounding: five steps of 0.1 that
  // sum to 0.499999 still finish a wait of 0.5 in the fifth pass.
  elapsed += unscaled ? t.unscaledDeltaTime : t.deltaTime;
  return elapsed + 1e-5 >= seconds;
}

bool AsyncOpAwaiter::await_ready() const { return !op || op->isDone(); }

void BindAwaiter::Bind(PromiseBase& p) {
  if (!b || !p.strand || !p.strand->sys) return;
  p.strand->sys->AddGuard(*p.strand, b);
  if (!b->IsAlive()) p.strand->sys->Stop(*p.strand);
}

std::string DescribeException(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

bool IsCancelation(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const TaskCanceled&) {
    return true;
  } catch (...) {
    return false;
  }
}

TaskStateBase::~TaskStateBase() {
  if (!error || observed) return;
  if (canceled || IsCancelation(error))
    log::Trace("A task ended by cancelation and nobody awaited it: " + DescribeException(error));
  else
    log::Error("Unhandled exception in a task: " + DescribeException(error));
}

void TaskStateBase::CompleteAndResume() {
  done = true;
  auto c = std::exchange(continuation, {});
  if (c) c.resume();
}

void TaskPromiseCore::Init(std::coroutine_handle<> h, const Behaviour* selfBehaviour,
                           std::shared_ptr<TaskStateBase> st) {
  self = selfBehaviour;
  World* w = selfBehaviour ? &selfBehaviour->world() : World::Current();
  if (w) {
    TaskScheduler& sys = tasks::Get(*w);
    strandRef = sys.NewStrand(Strand::Kind::Task, h, nullptr);
    if (selfBehaviour) sys.AddGuard(*strandRef, selfBehaviour);
    // Held weakly so the callback does not keep the result alive. A continuation is posted rather
    // than resumed, because Kill has yet to destroy the frame.
    std::weak_ptr<TaskStateBase> weak = st;
    strandRef->onKill = [weak](TaskScheduler& s) {
      auto x = weak.lock();
      if (!x || x->done) return;
      x->done = true;
      x->canceled = true;
      x->error = std::make_exception_ptr(TaskCanceled());
      if (x->continuation && !s.shuttingDown()) s.Post(x);
    };
  } else {
    // Without a world the strand has no scheduler and no guards; End marks it finished itself.
    strandRef = std::make_shared<Strand>();
    strandRef->kind = Strand::Kind::Task;
    strandRef->root = h;
  }
  strand = strandRef.get();
}

// With a scheduler, Finish clears the strand's root before the continuation runs, so nothing that
// code stops can destroy this frame a second time. The destroy comes last, and s and st are held
// by value to outlast it.
void TaskPromiseCore::End(std::coroutine_handle<> h, TaskPromiseCore& p, std::shared_ptr<TaskStateBase> st) noexcept {
  std::shared_ptr<Strand> s = p.strandRef;
  if (s->sys) s->sys->Finish(*s);
  else s->finished = true;
  st->done = true;
  auto c = std::exchange(st->continuation, {});
  if (c) c.resume();
  h.destroy();
}

}  // namespace tasks::detail

using namespace tasks::detail;

TaskScheduler::TaskScheduler(World& world) : world_(world) {}

TaskScheduler::~TaskScheduler() {
  shuttingDown_ = true;
  // Oldest first; destroying a frame may stop other flows (handles inside it), which is fine.
  while (!live_.empty()) {
    std::shared_ptr<Strand> s = live_.begin()->second;
    if (s->finished) {
      live_.erase(live_.begin());
      continue;
    }
    s->running = false;
    Kill(*s);
  }
  ReapKills();
  posted_.clear();
  {
    std::lock_guard<std::mutex> l(mutex_);
    stopWorker_ = true;
  }
  workCv_.notify_all();
  if (worker_.joinable()) worker_.join();  // the queued jobs (file writes) still run to their end
  // Nodes still linked can outlive these vectors; without this their Unlink would write into freed
  // memory.
  for (auto* list : {&frameWaits_, &fixedWaits_})
    for (WaitNode* n : *list)
      if (n) n->list_ = nullptr;
}

std::size_t TaskScheduler::PendingWaits() const {
  std::size_t n = 0;
  for (auto* list : {&frameWaits_, &fixedWaits_})
    for (WaitNode* w : *list) n += w != nullptr;
  return n;
}

std::shared_ptr<Strand> TaskScheduler::NewStrand(Strand::Kind kind, std::coroutine_handle<> root,
                                                 const Behaviour* owner) {
  auto s = std::make_shared<Strand>();
  s->id = nextId_++;
  s->kind = kind;
  s->sys = this;
  s->root = root;
  s->owner = owner;
  live_[s->id] = s;
  return s;
}

void TaskScheduler::AddGuard(Strand& s, const Behaviour* b) {
  if (!b || s.finished) return;
  if (std::find(s.guards.begin(), s.guards.end(), b) != s.guards.end()) return;
  s.guards.push_back(b);
  guards_.emplace(b, &s);
}

void TaskScheduler::Unguard(Strand& s) {
  for (const Behaviour* b : s.guards) {
    auto range = guards_.equal_range(b);
    for (auto it = range.first; it != range.second;) {
      if (it->second == &s) it = guards_.erase(it);
      else ++it;
    }
  }
  s.guards.clear();
}

void TaskScheduler::Stop(Strand& s) {
  if (s.finished) return;
  if (s.running) {
    s.stopRequested = true;
    return;
  }
  Kill(s);
}

void TaskScheduler::Kill(Strand& s) {
  if (s.finished) return;
  // Erasing from live_ may drop the last reference to s, so keep holds it to the end. finished is
  // set before the callback or any destructor runs, so a Stop from inside them returns at once.
  std::shared_ptr<Strand> keep;
  if (auto it = live_.find(s.id); it != live_.end()) {
    keep = it->second;
    live_.erase(it);
  }
  s.finished = true;
  Unguard(s);
  if (s.onKill) {
    auto f = std::move(s.onKill);
    s.onKill = nullptr;
    f(*this);
  }
  auto root = std::exchange(s.root, {});
  if (root) root.destroy();  // awaiters in the frames unlink themselves
}

void TaskScheduler::Finish(Strand& s) {
  if (s.finished) return;
  s.finished = true;
  Unguard(s);
  s.root = {};
  live_.erase(s.id);
}

void TaskScheduler::DeferKill(Strand& s) {
  if (auto it = live_.find(s.id); it != live_.end()) kills_.push_back(it->second);
}

void TaskScheduler::Reap(std::coroutine_handle<> h) { reap_.push_back(h); }

void TaskScheduler::ReapKills() {
  // Destroying a frame can queue more kills or frames, so each batch is moved out before it is
  // walked, and the loop repeats until both lists stay empty.
  while (!kills_.empty() || !reap_.empty()) {
    auto k = std::move(kills_);
    kills_.clear();
    for (auto& w : k)
      if (auto s = w.lock())
        if (!s->finished && !s->running) Kill(*s);
    auto r = std::move(reap_);
    reap_.clear();
    for (auto h : r) h.destroy();
  }
}

void TaskScheduler::Wait(WaitNode& n, std::coroutine_handle<> h, Phase phase) {
  n.Unlink();
  n.handle = h;
  n.sys = this;
  std::vector<WaitNode*>& list = phase == Phase::Frame ? frameWaits_ : fixedWaits_;
  // RunList skips a node until its stamp is below the pass number. Begun inside frame 7 it is
  // stamped 7 and first polled in pass 8; begun between frames with the counter at 7 it is stamped
  // 6, so a pass numbered 7 already polls it.
  if (phase == Phase::Frame)
    n.stamp_ = world_.inFrame() ? world_.time.frameCount : world_.time.frameCount - 1;
  else
    n.stamp_ = fixedCount_;
  n.list_ = &list;
  n.index_ = list.size();
  list.push_back(&n);
}

void TaskScheduler::RunList(std::vector<WaitNode*>& list, long long now) {
  // Waits begun while this runs are appended and wait for the next pass.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    WaitNode* w = list[i];
    if (!w || w->stamp_ >= now) continue;
    // Ready may run code that unlinks or frees w, so the slot is compared before w is touched
    // again.
    if (!w->Ready() || list[i] != w) continue;
    list[i] = nullptr;
    w->list_ = nullptr;
    w->handle.resume();
  }
  // Close the gaps in order: [null, B, null, D] becomes [B, D], and D's index_ goes from 3 to 1.
  std::size_t j = 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (WaitNode* w = list[i]) {
      w->index_ = j;
      list[j++] = w;
    }
  list.resize(j);
}

void TaskScheduler::Post(std::shared_ptr<TaskStateBase> state) {
  if (!shuttingDown_) posted_.push_back(std::move(state));
}

void TaskScheduler::Update(World&) {
  ReapKills();
  auto posted = std::move(posted_);
  posted_.clear();
  for (auto& st : posted) {
    auto c = std::exchange(st->continuation, {});
    if (c) c.resume();
  }
  RunList(frameWaits_, world_.time.frameCount);
  ReapKills();
}

void TaskScheduler::AfterFixedStep(World&, float) {
  // Counted up before the pass: a wait begun after step 3 carries 3 and is polled in step 4, while
  // one begun during that pass carries 4 and waits for step 5.
  ++fixedCount_;
  RunList(fixedWaits_, fixedCount_);
  ReapKills();
}

void TaskScheduler::EndFrame(World&) { ReapKills(); }

void TaskScheduler::StopSequencesOf(const Behaviour& b) {
  auto range = guards_.equal_range(&b);
  // Stop edits guards_, so ids are collected before anything is stopped. Sorting restores start
  // order, which the hash map does not keep, and the lookup by id skips flows ended by an earlier
  // Stop.
  std::vector<uint64_t> ids;
  for (auto it = range.first; it != range.second; ++it)
    if (it->second->kind == Strand::Kind::Sequence && it->second->owner == &b) ids.push_back(it->second->id);
  std::sort(ids.begin(), ids.end());
  for (uint64_t id : ids)
    if (auto it = live_.find(id); it != live_.end()) {
      std::shared_ptr<Strand> s = it->second;
      Stop(*s);
    }
}

void TaskScheduler::OnObjectDeactivated(Object& o) {
  for (auto& b : o.behaviours()) StopSequencesOf(*b);
}

void TaskScheduler::OnBehaviourDestroyed(Behaviour& b) {
  auto range = guards_.equal_range(&b);
  if (range.first == range.second) return;
  std::vector<uint64_t> ids;
  for (auto it = range.first; it != range.second; ++it) ids.push_back(it->second->id);
  std::sort(ids.begin(), ids.end());
  for (uint64_t id : ids)
    if (auto it = live_.find(id); it != live_.end()) {
      std::shared_ptr<Strand> s = it->second;
      Stop(*s);
    }
  // A flow still running (it destroyed its own owner) ends at its next suspension; forget b now so a
  // later behaviour at the same address is not mistaken for it.
  guards_.erase(&b);
}

void TaskScheduler::Submit(std::shared_ptr<JobBase> job) {
  if (!worker_.joinable()) worker_ = std::thread(&TaskScheduler::WorkerLoop, this);
  {
    std::lock_guard<std::mutex> l(mutex_);
    queue_.push_back(std::move(job));
  }
  workCv_.notify_one();
}

void TaskScheduler::Join(JobBase& job) {
  std::unique_lock<std::mutex> l(mutex_);
  doneCv_.wait(l, [&] { return job.done; });
}

bool TaskScheduler::IsDone(JobBase& job) {
  std::lock_guard<std::mutex> l(mutex_);
  return job.done;
}

void TaskScheduler::WorkerLoop() {
  for (;;) {
    std::shared_ptr<JobBase> job;
    {
      std::unique_lock<std::mutex> l(mutex_);
      workCv_.wait(l, [&] { return stopWorker_ || !queue_.empty(); });
      // The queue is empty here only when stopping, so jobs already queued are finished first.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job->Run();
    {
      std::lock_guard<std::mutex> l(mutex_);
      // Set under the lock so Join cannot miss the change between testing done and going to sleep.
      job->done = true;
    }
    doneCv_.notify_all();
  }
}

namespace tasks {
TaskScheduler& Install(World& world) {
  if (auto* s = world.GetSystem<TaskScheduler>()) return *s;
  return *world.AddSystem<TaskScheduler>(world);
}
TaskScheduler& Get(World& world) { return Install(world); }
}  // namespace tasks

}  // namespace eng
