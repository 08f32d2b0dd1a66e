#pragma once
// Tweens: move, rotate, scale, fade and value tweens with easing, delays, loops and callbacks.
//
//   eng::tween::Move(platform, top, 4.f).SetEase(eng::Ease::InOutQuad).OnComplete([this] { Arrived(); });
//   eng::tween::Fade(group, &group->alpha, 0.f, 0.7f);        // any float, tied to a target's lifetime
//   eng::tween::To<float>(this, [this] { return body->drag(); }, [this](float d) { body->SetDrag(d); }, 5.f, .5f);
//   eng::tween::Value(this, 0.f, 1.f, 1.f, [this](float t) { ... }).SetEase(eng::Ease::InCubic);
//   eng::tween::Kill(&object());                                // every tween of an object
//   co_await eng::tween::Move(o, p, 1);                         // inside a sequence or task: until it ends
//
// Rules:
// - A tween starts where its value stands when it starts (after its delay), not when it is made.
// - Tweens advance in the Update phase of the world's frames (after behaviours' Update; the facility's
//   Order() is 510, just after the task scheduler) by the frame's game time (deltaTime: follows
//   timeScale, stands still at 0), or real time with SetUnscaled(), or in fixed steps (before the
//   behaviours' FixedUpdate, by fixedDeltaTime) with SetFixedUpdate(). A tween made during frame N
//   first advances in frame N+1 (one made between frames: in the next frame), so a 1 s tween made in
//   frame N ends in the first frame whose summed time reaches 1 s.
// - The default easing is eng::tween::kDefaultEase (OutQuad), used when none (Ease::Unset) is set.
// - Every tween has a target (an Object, a Behaviour, or nullptr for a free-standing value tween). When
//   the target is destroyed the tween ends silently: no further write, no callback. Kill(target) kills
//   the tweens of that target; for an Object it also kills those of its behaviours.
// - OnComplete runs once, after the end value was written. A killed tween runs no callback (unless
//   killed with complete = true, which writes the end value and calls OnComplete first). Callbacks may
//   start or kill tweens. An exception from a getter, setter or callback is logged (eng::log::Error)
//   and kills that tween; the frame goes on.
// - The Tween handle is weak: it reads as inactive once the tween ended, was killed, or its world went.
//   Dropping it does not stop the tween.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/tasks/task.h"
#include "engine/tween/ease.h"

namespace eng {

class Object;
class TweenSystem;

enum class LoopType { Restart, Yoyo };
// Fast: a rotation takes the shorter way round (at most 180 degrees). FastBeyond360: goes exactly from
// the start angle to the given one (720 turns twice). Relative rotations always go the given amount.
enum class RotateMode { Fast, FastBeyond360 };

namespace tween::detail {

struct Channel {
  virtual ~Channel() = default;
  virtual void Capture(bool relative) = 0;  // read the start value
  virtual void Apply(float eased) = 0;      // write start + (end - start) * eased
};

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color LerpValue(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float AddValue(float a, float b) { return a + b; }
inline Vec2 AddValue(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 AddValue(Vec3 a, Vec3 b) { return a + b; }
inline Color AddValue(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

template <class V>
struct ValueChannel : Channel {
  std::function<V()> get;     // empty for a from-to value tween
  std::function<void(V)> set;
  V from{}, to{}, start{}, end{};
  void Capture(bool relative) override {
    start = get ? get() : from;
    end = relative ? AddValue(start, to) : to;
  }
  void Apply(float e) override {
    if (set) set(LerpValue(start, end, e));
  }
};

struct TweenData {
  std::unique_ptr<Channel> channel;
  std::shared_ptr<LifeToken> guard;   // the target's; the tween ends when it dies
  const Lifetime* target = nullptr;        // identity for Kill(target)
  const Lifetime* targetObject = nullptr;  // the target's object (the target itself for an Object)
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Unset;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool unscaled = false;
  bool fixed = false;
  bool paused = false;
  bool started = false;
  bool ended = false;  // completed or killed
  double elapsed = 0;  // since creation, delay included
  long long stamp = 0;       // frame it was made in (frame tweens move from the next one)
  long long fixedStamp = 0;  // physics step it was made in (fixed tweens move from the next one)
  std::function<void()> onStart, onComplete;
  std::function<void(float)> onUpdate;  // gets the linear progress 0..1 of the whole tween
  std::vector<TaskSource<>> waiters;
};

}  // namespace tween::detail

class Tween {
 public:
  Tween() = default;

  bool IsActive() const;   // made, and neither ended nor killed
  bool IsPlaying() const;  // active and not paused
  float Duration() const;  // of one loop
  float Elapsed() const;   // seconds since it started moving (after the delay), over all loops
  // Linear progress of the whole tween, 0..1 (of the current loop for a tween that loops forever).
  float Progress() const;

  // Settings (before the tween starts; the ease may change any time).
  Tween& SetEase(Ease e);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
  Tween& SetRelative(bool relative = true);  // the end value is start + the given value
  Tween& SetUnscaled(bool unscaled = true);  // real time, ignoring timeScale
  Tween& SetFixedUpdate(bool fixed = true);  // advance in physics steps
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnUpdate(std::function<void(float progress)> fn);
  Tween& OnComplete(std::function<void()> fn);

  void Pause();
  void Play();
  // Ends it now: the value stays where it is and no callback runs (complete = true: writes the end
  // value and calls OnComplete first).
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  // A task that ends when the tween ends or is killed (at once when it already has).
  Task<> AsTask() const;
  auto operator co_await() const { return AsTask().operator co_await(); }

 private:
  friend class TweenSystem;
  explicit Tween(std::shared_ptr<tween::detail::TweenData> d) : d_(d) {}
  std::weak_ptr<tween::detail::TweenData> d_;
};

class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(World& world) : world_(world) {}
  ~TweenSystem() override;
  int Order() const override { return 510; }
  void BeforeFixedStep(World&, float dt) override;
  void Update(World&) override;

  Tween Add(std::unique_ptr<tween::detail::Channel> channel, const Lifetime* target, float duration);
  int Kill(const Lifetime* target, bool complete);
  void KillAll(bool complete = false);
  bool IsTweening(const Lifetime* target) const;
  std::size_t ActiveCount() const;

  // Ends a tween (completing it first when asked); used by Tween::Kill.
  static void End(tween::detail::TweenData& d, bool complete);

 private:
  void Advance(bool fixed, float dt, long long now);
  void Step(tween::detail::TweenData& d, bool fixed, float dt);
  World& world_;
  std::vector<std::shared_ptr<tween::detail::TweenData>> tweens_;
  long long fixedCount_ = 0;
};

namespace tween {

TweenSystem& Install(World& world);
TweenSystem& Get(World& world);

// Object tweens: the object is the target. Move/MoveX/MoveY work in world space, Local* in the
// parent's space. Rotations are about z, in degrees.
Tween Move(Object& o, Vec3 to, float duration);
Tween MoveX(Object& o, float x, float duration);
Tween MoveY(Object& o, float y, float duration);
Tween MoveLocal(Object& o, Vec3 to, float duration);
Tween MoveLocalX(Object& o, float x, float duration);
Tween MoveLocalY(Object& o, float y, float duration);
Tween Rotate(Object& o, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateLocal(Object& o, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween Scale(Object& o, Vec3 to, float duration);  // local scale
Tween Scale(Object& o, float to, float duration);  // all three axes

// Fades: an opacity (a widget group's alpha, a sprite colour's alpha) given as a pointer or as a
// getter/setter, tied to target's lifetime (the behaviour or object that owns the value).
Tween Fade(const Lifetime* target, float* alpha, float to, float duration);
Tween Fade(const Lifetime* target, std::function<float()> get, std::function<void(float)> set, float to,
           float duration);

// Any value with a getter and a setter (float, Vec2, Vec3, Color), tied to target's lifetime.
template <class V>
Tween To(const Lifetime* target, std::type_identity_t<std::function<V()>> get,
         std::type_identity_t<std::function<void(V)>> set, V to, float duration);

// A value running from `from` to `to`, handed to onValue each update (target may be nullptr).
Tween Value(const Lifetime* target, float from, float to, float duration, std::function<void(float)> onValue);
Tween Value(const Lifetime* target, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onValue);
// Calls fn once after delay seconds (a tween with nothing to move).
Tween DelayedCall(const Lifetime* target, float delay, std::function<void()> fn);

// Kills the tweens of target (for an Object also those of its behaviours); returns how many.
int Kill(const Lifetime* target, bool complete = false);
bool IsTweening(const Lifetime* target);

// ---- implementation ----
World* WorldOf(const Lifetime* target);

template <class V>
Tween To(const Lifetime* target, std::type_identity_t<std::function<V()>> get,
         std::type_identity_t<std::function<void(V)>> set, V to, float duration) {
  auto c = std::make_unique<detail::ValueChannel<V>>();
  c->get = std::move(get);
  c->set = std::move(set);
  c->to = to;
  World* w = WorldOf(target);
  if (!w) return {};
  return Get(*w).Add(std::move(c), target, duration);
}

}  // namespace tween
}  // namespace eng
