/*
 * Creates tweens and advances them until they end. The factory functions wrap a value in a channel
 * and pass it to Add, which stores a shared record in the world's TweenSystem and returns a weak
 * handle to it. On each frame or fixed step, Advance picks the records that are due and Step adds
 * time, captures the start value once the delay has passed, writes the eased value and runs the
 * callbacks. Killed and finished records are only flagged as ended, so callbacks may add or kill
 * tweens during the walk; Advance erases them afterwards.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng {

using tween::detail::TweenData;

namespace {

// Where a tween is in its loops: the normalised time of the current loop (already reversed on the
// way back of a yoyo), and whether the tween has reached its end.
struct Position {
  float t = 0;
  bool finished = false;
};

Position PositionOf(const TweenData& d) {
  double active = std::max(0.0, d.elapsed - d.delay);
  Position p;
  // There is no length to divide by, so the tween is finished at once, even when set to loop
  // forever.
  if (d.duration <= 0) {
    p.finished = true;
    p.t = (d.loopType == LoopType::Yoyo && d.loops > 0 && d.loops % 2 == 0) ? 0.f : 1.f;  // as FinalT
    return p;
  }
  double dur = d.duration;
  long long loop;
  double within;
  // The tolerance absorbs rounding in the summed frame times; without it a 1 s tween could need
  // one more frame because its sum stopped just short of 1. A negative loop count never finishes
  // here.
  if (d.loops >= 0 && active + 1e-6 >= dur * std::max(1, d.loops)) {
    p.finished = true;
    // Pins the result to the end of the last loop. With a duration of 2 and 3 loops, time 6 would
    // otherwise divide into loop 3 at 0, the start of a loop that does not exist.
    loop = std::max(1, d.loops) - 1;
    within = dur;
  } else {
    loop = static_cast<long long>(std::floor(active / dur));
    within = active - static_cast<double>(loop) * dur;
  }
  float t = static_cast<float>(within / dur);
  // Odd loops run backwards: with a duration of 2, time 2.5 is loop 1 at 0.25, which becomes 0.75.
  if (d.loopType == LoopType::Yoyo && (loop % 2) == 1) t = 1 - t;
  p.t = std::clamp(t, 0.f, 1.f);
  return p;
}

// The normalised time the last loop ends at: 0 for an even number of yoyo loops, else 1.
float FinalT(const TweenData& d) {
  return (d.loopType == LoopType::Yoyo && d.loops > 0 && d.loops % 2 == 0) ? 0.f : 1.f;
}

bool TargetGone(const TweenData& d) { return d.guard && !d.guard->alive; }

void Finish(TweenData& d) {
  d.ended = true;
  // The list is moved out before anyone is woken, so a second Finish finds it empty and no waiter
  // gets two results.
  auto waiters = std::move(d.waiters);
  d.waiters.clear();
  for (auto& w : waiters) w.SetResult();
}

// Ignores easing and yoyo reversal. With a duration of 2 and 3 loops, 3 s of movement gives 0.5;
// an endless tween reports its current loop instead.
float WholeProgress(const TweenData& d) {
  if (d.duration <= 0) return d.started ? 1.f : 0.f;
  double active = std::max(0.0, d.elapsed - d.delay);
  double total = d.loops < 0 ? d.duration : static_cast<double>(d.duration) * std::max(1, d.loops);
  double p = d.loops < 0 ? std::fmod(active, total) / total : active / total;
  return static_cast<float>(std::clamp(p, 0.0, 1.0));
}

// A rotation about z that takes the shorter way round unless told otherwise.
struct RotationChannel : tween::detail::Channel {
  // Not owned. The tween is added with this object as its target, so Advance ends it before
  // another write once the object is gone.
  Object* o;
  bool local;
  RotateMode mode;
  float to, start = 0, end = 0;
  RotationChannel(Object* obj, bool l, RotateMode m, float t) : o(obj), local(l), mode(m), to(t) {}
  float Read() const { return local ? o->localRotation() : o->rotation(); }
  void Capture(bool relative) override {
    start = Read();
    if (relative) {
      end = start + to;
    } else if (mode == RotateMode::Fast) {
      // Brings the turn into (-180, 180]. From 350 to 10 the difference is -340, which becomes
      // +20, so the end is 370 and not 10. An exact half turn comes out as +180.
      float delta = std::fmod(to - start, 360.f);
      if (delta > 180) delta -= 360;
      if (delta <= -180) delta += 360;
      end = start + delta;
    } else {
      end = to;
    }
  }
  void Apply(float e) override {
    float v = start + (end - start) * e;
    if (local) o->SetLocalRotation(v);
    else o->SetRotation(v);
  }
};

template <class V>
Tween ObjectTween(Object& o, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
  auto c = std::make_unique<tween::detail::ValueChannel<V>>();
  c->get = std::move(get);
  c->set = std::move(set);
  c->to = to;
  return tween::Get(o.world()).Add(std::move(c), &o, duration);
}

}  // namespace

// ---- Tween handle ----

bool Tween::IsActive() const {
  // The lock fails once the record has been erased; the ended flag covers the time between ending
  // and that erase.
  auto d = d_.lock();
  return d && !d->ended;
}
bool Tween::IsPlaying() const {
  auto d = d_.lock();
  return d && !d->ended && !d->paused;
}
float Tween::Duration() const {
  auto d = d_.lock();
  return d ? d->duration : 0.f;
}
float Tween::Elapsed() const {
  auto d = d_.lock();
  return d ? static_cast<float>(std::max(0.0, d->elapsed - d->delay)) : 0.f;
}
float Tween::Progress() const {
  auto d = d_.lock();
  return d ? WholeProgress(*d) : 0.f;
}

// On an expired handle a setter does nothing, yet it still returns the handle so that a chain of
// calls can go on.
#define ENG_TWEEN_SET(stmt)   \
  if (auto d = d_.lock()) { \
    stmt;                     \
  }                           \
  return *this;

Tween& Tween::SetEase(Ease e) { ENG_TWEEN_SET(d->ease = e) }
// Ignored after the start, since the start value was captured by the old delay and a new one would
// make the position jump.
Tween& Tween::SetDelay(float s) { ENG_TWEEN_SET(if (!d->started) d->delay = std::max(0.f, s)) }
Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count is stored as -1, and 0 is raised to one loop.
  ENG_TWEEN_SET(d->loops = loops < 0 ? -1 : std::max(1, loops); d->loopType = type)
}
Tween& Tween::SetRelative(bool r) { ENG_TWEEN_SET(if (!d->started) d->relative = r) }
Tween& Tween::SetUnscaled(bool u) { ENG_TWEEN_SET(d->unscaled = u) }
Tween& Tween::SetFixedUpdate(bool f) { ENG_TWEEN_SET(d->fixed = f) }
Tween& Tween::OnStart(std::function<void()> fn) { ENG_TWEEN_SET(d->onStart = std::move(fn)) }
Tween& Tween::OnUpdate(std::function<void()> fn) {
  // An empty function has to stay empty: wrapped in the lambda it would test as set and then throw
  // when called.
  ENG_TWEEN_SET(d->onUpdate = fn ? [fn = std::move(fn)](float) { fn(); } : std::function<void(float)>())
}
Tween& Tween::OnUpdate(std::function<void(float)> fn) { ENG_TWEEN_SET(d->onUpdate = std::move(fn)) }
Tween& Tween::OnComplete(std::function<void()> fn) { ENG_TWEEN_SET(d->onComplete = std::move(fn)) }
#undef ENG_TWEEN_SET

void Tween::Pause() {
  if (auto d = d_.lock()) d->paused = true;
}
void Tween::Play() {
  if (auto d = d_.lock()) d->paused = false;
}
void Tween::Kill(bool complete) {
  if (auto d = d_.lock()) TweenSystem::End(*d, complete);
}

Task<> Tween::AsTask() const {
  auto d = d_.lock();
  if (!d || d->ended) return Task<>::FromResult();
  // Each call adds a source of its own, so several flows can wait for one tween. Finish wakes them
  // whether it completed or was killed, and the task does not tell which.
  d->waiters.emplace_back();
  return d->waiters.back().GetTask();
}

// ---- the facility ----

TweenSystem::~TweenSystem() {
  // Nothing is written or called back; awaiting flows are being destroyed with the world.
  for (auto& d : tweens_) d->ended = true;
}

Tween TweenSystem::Add(std::unique_ptr<tween::detail::Channel> channel, const Lifetime* target, float duration) {
  auto d = std::make_shared<TweenData>();
  d->channel = std::move(channel);
  // Negative, infinite and NaN durations become 0, so such a tween completes on its first step
  // after the delay.
  d->duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
  if (target) {
    d->guard = target->Token();
    d->target = target;
    // The owning object is kept beside the target so that Kill and IsTweening, given an object,
    // also match tweens made on its behaviours.
    if (auto* o = dynamic_cast<const Object*>(target)) d->targetObject = o;
    else if (auto* b = dynamic_cast<const Behaviour*>(target)) d->targetObject = static_cast<const Lifetime*>(&b->object());
  }
  // Advance skips a record whose stamp is not below the current count. Made during frame 7, a
  // tween gets stamp 7 and waits for frame 8; made between frames, it gets one less and is not
  // held back.
  d->stamp = world_.inFrame() ? world_.time.frameCount : world_.time.frameCount - 1;
  d->fixedStamp = fixedCount_;
  tweens_.push_back(d);
  return Tween(d);
}

void TweenSystem::End(TweenData& d, bool complete) {
  if (d.ended) return;
  // With the target gone nothing is written or called, but the waiters are still woken below.
  if (complete && !TargetGone(d)) {
    if (!d.started) {
      d.started = true;
      // A tween completed during its delay has no end value yet, as Capture works it out. OnStart
      // is not called on this path.
      if (d.channel) d.channel->Capture(d.relative);
    }
    d.ended = true;  // before the callbacks: they may kill it again
    // An even number of yoyo loops ends at 0, so completing it writes the start value.
    if (d.channel) d.channel->Apply(tween::Evaluate(d.ease, FinalT(d)));
    if (d.onUpdate) d.onUpdate(1.f);
    if (d.onComplete) d.onComplete();
  }
  Finish(d);
}

void TweenSystem::Advance(bool fixed, float dt, long long now) {
  // Records added by callbacks lie past n and wait for a later pass. The vector cannot shrink
  // during the walk, because the erase comes after it.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<TweenData> d = tweens_[i];  // a callback may add tweens (and grow the vector)
    // Fixed tweens are compared by step count and the others by frame count. A paused tween
    // gathers no time, so its delay stands still as well.
    if (d->ended || d->fixed != fixed || (fixed ? d->fixedStamp : d->stamp) >= now || d->paused) continue;
    if (TargetGone(*d)) {
      Finish(*d);
      continue;
    }
    try {
      Step(*d, fixed, dt);
    } catch (const std::exception& e) {
      log::Error(std::string("A tween's setter or callback failed; the tween is killed: ") + e.what());
      // Finish and not End, so a failed tween gets no final write and no OnComplete, though its
      // waiters still resume.
      Finish(*d);
    } catch (...) {
      log::Error("A tween's setter or callback failed; the tween is killed");
      Finish(*d);
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& d) { return d->ended; }),
                tweens_.end());
}

void TweenSystem::Step(TweenData& d, bool fixed, float dt) {
  // Only the fixed pass uses dt; a frame pass reads the world's clocks, which is why Update hands
  // over 0.
  d.elapsed += fixed ? dt : (d.unscaled ? world_.time.unscaledDeltaTime : world_.time.deltaTime);
  if (!d.started) {
    // Time beyond the delay counts as movement: with a delay of 0.5 and 0.52 elapsed, the tween
    // starts 0.02 s in.
    if (d.elapsed + 1e-6 < d.delay) return;
    d.started = true;
    if (d.channel) d.channel->Capture(d.relative);
    if (d.onStart) d.onStart();
    // OnStart may have killed the tween or destroyed its target, so this is checked before the
    // first write.
    if (d.ended || TargetGone(d)) {
      Finish(d);
      return;
    }
  }
  Position p = PositionOf(d);
  if (d.channel) d.channel->Apply(tween::Evaluate(d.ease, p.t));
  if (d.onUpdate) d.onUpdate(WholeProgress(d));
  // OnUpdate may have killed the tween, and then OnComplete must not run.
  if (p.finished && !d.ended) {
    // Set ahead of the callback, so a Kill from inside OnComplete does nothing and the handle
    // already reads as inactive.
    d.ended = true;
    if (d.onComplete && !TargetGone(d)) d.onComplete();
    Finish(d);
  }
}

void TweenSystem::BeforeFixedStep(World&, float dt) {
  // Counted before the walk: tweens made since the last step now have a lower stamp and move,
  // while those made by callbacks in this walk carry the new count and wait one step.
  ++fixedCount_;
  Advance(true, dt, fixedCount_);
}

void TweenSystem::Update(World&) { Advance(false, 0, world_.time.frameCount); }

int TweenSystem::Kill(const Lifetime* target, bool complete) {
  int n = 0;
  // Copy: completion callbacks may add tweens.
  auto list = tweens_;
  // The ended flag is read on each turn, so a tween that an earlier completion callback has
  // already ended is not counted.
  for (auto& d : list)
    if (!d->ended && (d->target == target || d->targetObject == target)) {
      End(*d, complete);
      ++n;
    }
  return n;
}

void TweenSystem::KillAll(bool complete) {
  // Works on a snapshot, so tweens added by completion callbacks survive. End ignores those that
  // have already ended.
  auto list = tweens_;
  for (auto& d : list) End(*d, complete);
}

bool TweenSystem::IsTweening(const Lifetime* target) const {
  // Paused tweens and those still in their delay count as tweening.
  for (auto& d : tweens_)
    if (!d->ended && !TargetGone(*d) && (d->target == target || d->targetObject == target)) return true;
  return false;
}

std::size_t TweenSystem::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& d) { return !d->ended; }));
}

// ---- making tweens ----

namespace tween {

// Returns the existing system or adds one, so the factories need no set-up call and repeated calls
// share one system.
TweenSystem& Install(World& world) {
  if (auto* s = world.GetSystem<TweenSystem>()) return *s;
  return *world.AddSystem<TweenSystem>(world);
}
TweenSystem& Get(World& world) { return Install(world); }

// A null target matches neither cast and falls through to the current world. That may be null too,
// and callers then return an empty handle.
World* WorldOf(const Lifetime* target) {
  if (auto* o = dynamic_cast<const Object*>(target)) return &o->world();
  if (auto* b = dynamic_cast<const Behaviour*>(target)) return &b->world();
  return World::Current();
}

Tween Move(Object& o, Vec3 to, float duration) {
  Object* p = &o;
  return ObjectTween<Vec3>(o, [p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, to, duration);
}
namespace {
// One coordinate (x or y) of the world or local position.
Tween AxisTween(Object& o, bool local, bool isY, float to, float duration) {
  Object* p = &o;
  auto read = [p, local] { return local ? p->localPosition() : p->position(); };
  return ObjectTween<float>(
      o, [read, isY] { return isY ? read().y : read().x; },
      [p, read, local, isY](float v) {
        // Reads the whole position again for each write, so an x tween and a y tween can run
        // together without undoing each other.
        Vec3 q = read();
        (isY ? q.y : q.x) = v;
        if (local) p->SetLocalPosition(q);
        else p->SetPosition(q);
      },
      to, duration);
}
}  // namespace

Tween MoveX(Object& o, float x, float duration) { return AxisTween(o, false, false, x, duration); }
Tween MoveY(Object& o, float y, float duration) { return AxisTween(o, false, true, y, duration); }
Tween MoveLocal(Object& o, Vec3 to, float duration) {
  Object* p = &o;
  return ObjectTween<Vec3>(o, [p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, to,
                           duration);
}
Tween MoveLocalX(Object& o, float x, float duration) { return AxisTween(o, true, false, x, duration); }
Tween MoveLocalY(Object& o, float y, float duration) { return AxisTween(o, true, true, y, duration); }
Tween Rotate(Object& o, float toDegrees, float duration, RotateMode mode) {
  return Get(o.world()).Add(std::make_unique<RotationChannel>(&o, false, mode, toDegrees), &o, duration);
}
Tween RotateLocal(Object& o, float toDegrees, float duration, RotateMode mode) {
  return Get(o.world()).Add(std::make_unique<RotationChannel>(&o, true, mode, toDegrees), &o, duration);
}
Tween Scale(Object& o, Vec3 to, float duration) {
  Object* p = &o;
  return ObjectTween<Vec3>(o, [p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, to, duration);
}
Tween Scale(Object& o, float to, float duration) { return Scale(o, Vec3{to, to, to}, duration); }

Tween Fade(const Lifetime* target, float* alpha, float to, float duration) {
  if (!alpha) return {};
  // The pointer must stay valid as long as target does, since the target's guard is what stops the
  // writes.
  return To<float>(target, [alpha] { return *alpha; }, [alpha](float v) { *alpha = v; }, to, duration);
}
Tween Fade(const Lifetime* target, std::function<float()> get, std::function<void(float)> set, float to,
           float duration) {
  return To<float>(target, std::move(get), std::move(set), to, duration);
}

namespace {
template <class V>
Tween ValueTween(const Lifetime* target, V from, V to, float duration, std::function<void(V)> onValue) {
  auto c = std::make_unique<detail::ValueChannel<V>>();
  // The getter stays empty, which makes Capture start from this value instead of reading one.
  c->from = from;
  c->to = to;
  c->set = std::move(onValue);
  World* w = WorldOf(target);
  if (!w) return {};
  return Get(*w).Add(std::move(c), target, duration);
}
}  // namespace

Tween Value(const Lifetime* target, float from, float to, float duration, std::function<void(float)> onValue) {
  return ValueTween<float>(target, from, to, duration, std::move(onValue));
}
Tween Value(const Lifetime* target, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onValue) {
  return ValueTween<Vec3>(target, from, to, duration, std::move(onValue));
}
Tween DelayedCall(const Lifetime* target, float delay, std::function<void()> fn) {
  World* w = WorldOf(target);
  if (!w) return {};
  // With no channel and no duration, the first step after the delay counts as finished and runs fn
  // through OnComplete. Killing the tween before then cancels the call.
  Tween t = Get(*w).Add(nullptr, target, 0);
  t.SetDelay(delay).OnComplete(std::move(fn));
  return t;
}

int Kill(const Lifetime* target, bool complete) {
  // Free-standing tweens store a null target, so without this check a null argument would match
  // and kill them all.
  if (!target) return 0;
  World* w = WorldOf(target);
  auto* s = w ? w->GetSystem<TweenSystem>() : nullptr;
  return s ? s->Kill(target, complete) : 0;
}

bool IsTweening(const Lifetime* target) {
  if (!target) return false;
  World* w = WorldOf(target);
  // Looks the system up without installing it, so a mere query does not add one to the world.
  auto* s = w ? w->GetSystem<TweenSystem>() : nullptr;
  return s && s->IsTweening(target);
}

}  // namespace tween
}  // namespace eng
