/*
 * Plays the states of a controller on one object: a clock runs through the current state, fires
 * its events, tests transitions and writes its curves to the object. The controller loads lazily,
 * so public calls go through EnsureLoaded first and work before Awake. Play, CrossFade and
 * transitions all change state through Switch, which raises a serial number so that code running
 * events can tell a handler has changed the state. Tick fixes the order within a frame as clock,
 * events, transitions, then curves. A state with nothing left to do rests, and only its clock
 * advances.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_event_receiver.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng {

ENG_REGISTER(Animator)

std::string Animator::Where() const {
  return "Animator on " + object().Path() + " (controller \"" + controller + "\")";
}

// Loads when the controller name differs from the one last tried, so assigning a new name takes
// effect at the next call. A failure is remembered for that name, which keeps the error from being
// logged on every call. A successful load resets parameters to their defaults and enters the
// default state.
bool Animator::EnsureLoaded() const {
  if (ctrl_ && loadedName_ == controller) return true;
  if (loadFailed_ && loadedName_ == controller) return false;
  // Const getters can trigger the load too, so the non-const steps go through this pointer.
  auto* self = const_cast<Animator*>(this);
  loadedName_ = controller;
  loadFailed_ = false;
  ctrl_.reset();
  if (controller.empty()) {
    log::Warning(Where() + ": field controller is empty");
    loadFailed_ = true;
    return false;
  }
  std::string err;
  ctrl_ = LoadAnimatorController(object().world().content(), controller, err);
  if (!ctrl_) {
    log::Error(Where() + ": " + err);
    loadFailed_ = true;
    return false;
  }
  values_.clear();
  // Kept in the same order as the controller's parameters, so an index from FindParameter also
  // addresses values_.
  for (auto& p : ctrl_->parameters) values_.push_back(p.defaultValue);
  self->Wake();
  self->binder_ = CurveBinder{};
  self->fromState_ = -1;
  self->Switch(ctrl_->defaultState, 0, 0);
  return true;
}

const AnimatorController* Animator::controllerData() const { return EnsureLoaded() ? ctrl_.get() : nullptr; }

void Animator::Awake() {
  // Poses the object at once instead of leaving it unposed until the first Update.
  if (EnsureLoaded()) ApplyCurves();
}

void Animator::Update() { Tick(world().time.deltaTime); }

std::string Animator::StateName() const { return GetCurrentStateName(); }

// ---- parameters ----

int Animator::Param(const std::string& name, const char* op) const {
  if (!EnsureLoaded()) return -1;
  int i = ctrl_->FindParameter(name);
  // The key holds only the parameter name, so a missing parameter is reported once, whichever
  // operation asks first.
  if (i < 0 && warned_.insert("param:" + name).second)
    log::Warning(Where() + ": " + op + ": no parameter \"" + name + "\"");
  return i;
}

void Animator::SetBool(const std::string& name, bool value) {
  // The comma keeps Wake under the same condition. Waking is needed because a resting animator has
  // stopped testing conditions.
  if (int i = Param(name, "SetBool"); i >= 0) values_[i] = value ? 1.f : 0.f, Wake();
}
void Animator::SetInteger(const std::string& name, int value) {
  if (int i = Param(name, "SetInteger"); i >= 0) values_[i] = static_cast<float>(value), Wake();
}
void Animator::SetFloat(const std::string& name, float value) {
  if (int i = Param(name, "SetFloat"); i >= 0) values_[i] = value, Wake();
}
void Animator::SetTrigger(const std::string& name) {
  // Stays set until a transition that uses it is taken or ResetTrigger clears it, so it can wait
  // for a later state.
  if (int i = Param(name, "SetTrigger"); i >= 0) values_[i] = 1.f, Wake();
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = Param(name, "ResetTrigger"); i >= 0) values_[i] = 0.f, Wake();
}
bool Animator::GetBool(const std::string& name) const {
  int i = Param(name, "GetBool");
  return i >= 0 && values_[i] > 0.5f;
}
int Animator::GetInteger(const std::string& name) const {
  int i = Param(name, "GetInteger");
  return i >= 0 ? static_cast<int>(std::lround(values_[i])) : 0;
}
float Animator::GetFloat(const std::string& name) const {
  int i = Param(name, "GetFloat");
  return i >= 0 ? values_[i] : 0.f;
}
bool Animator::HasParameter(const std::string& name) const {
  return EnsureLoaded() && ctrl_->FindParameter(name) >= 0;
}

// ---- states ----

void Animator::Switch(int state, float normalizedTime, float fade) {
  // Must run before state_ and time_ are overwritten. Only one outgoing state is kept, so a switch
  // during a fade drops the older one.
  if (fade > 0 && state_ >= 0) {
    fromState_ = state_;
    fromTime_ = time_;
    fadeDuration_ = fade;
    fadeTime_ = 0;
  } else {
    fromState_ = -1;
  }
  state_ = state;
  // Normalized time is a fraction of the clip: 0.5 of a 2 second state starts at 1 second. The
  // state index must be valid.
  time_ = normalizedTime * ctrl_->states[state].length;
  freshState_ = true;
  ++switches_;
  Wake();
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  PlayState(state, 0, normalizedTime, layer);
}

void Animator::CrossFade(const std::string& state, float duration, int layer) {
  PlayState(state, duration, 0, layer);
}

void Animator::PlayState(const std::string& state, float fade, float normalizedTime, int layer) {
  if (!EnsureLoaded()) return;
  // Another layer only causes a warning; the state still plays.
  if (layer != 0)
    log::Warning(Where() + ": layer " + std::to_string(layer) + " does not exist; playing \"" + state + "\" on layer 0");
  int s = ctrl_->FindState(state);
  if (s < 0) {
    log::Warning(Where() + ": no state \"" + state + "\" to play");
    return;
  }
  Switch(s, normalizedTime, fade);
  // Shows the new state's pose now, without waiting for the next Tick.
  ApplyCurves();
}

std::string Animator::GetCurrentStateName(int) const {
  if (!EnsureLoaded() || state_ < 0) return {};
  return ctrl_->states[state_].name;
}

bool Animator::IsInTransition(int) const { return fromState_ >= 0; }

float Animator::GetNormalizedTime(int) const {
  if (!EnsureLoaded() || state_ < 0) return 0;
  float len = ctrl_->states[state_].length;
  // The clock is not wrapped, so 3 seconds into a 2 second loop gives 1.5. A state without length
  // reads 0 until time passes, then 1.
  return len > 0 ? time_ / len : (time_ > 0 ? 1.f : 0.f);
}

float Animator::GetCurrentClipLength(int) const {
  if (!EnsureLoaded() || state_ < 0) return 0;
  return ctrl_->states[state_].length;
}

int Animator::GetCurrentClipCount(int) const { return GetCurrentClipLength() > 0 ? 1 : 0; }

std::vector<float> Animator::ClipLengths() const {
  std::vector<float> out;
  if (!EnsureLoaded()) return out;
  for (auto& s : ctrl_->states)
    if (s.length > 0) out.push_back(s.length);
  return out;
}

// ---- update ----

void Animator::Tick(float dt) {
  // The name check ends the rest when another controller is assigned. The clock must go on,
  // because normalized time and exit times are read from it later.
  if (resting_ && loadedName_ == controller) {
    // The same clock step as below; nothing else would happen.
    time_ += std::max(0.f, dt * speed * restSpeed_);
    return;
  }
  if (!EnsureLoaded() || state_ < 0) return;
  const AnimatorState& s = ctrl_->states[state_];
  // Clamped at 0, so a negative speed holds the state still instead of playing it backwards.
  float step = std::max(0.f, dt * speed * s.speed);
  float prev = time_;
  float prevNorm = GetNormalizedTime();
  time_ += step;
  if (fromState_ >= 0) {
    fromTime_ += std::max(0.f, dt * speed * ctrl_->states[fromState_].speed);
    // The fade follows the animator's speed but not the state's, so a slow state does not lengthen
    // it.
    fadeTime_ += std::max(0.f, dt * speed);
    if (fadeTime_ >= fadeDuration_) fromState_ = -1;
  }
  unsigned before = switches_;
  FireEvents(freshState_ ? -1.f : prev, time_);
  freshState_ = false;
  // If an event handler switched state, prevNorm belongs to the old state, so transitions wait for
  // the next Tick.
  if (switches_ == before) EvaluateTransitions(prevNorm);
  ApplyCurves();
  if (CanRest()) {
    resting_ = true;
    restSpeed_ = ctrl_->states[state_].speed;
  }
}

// Resting needs a settled state with no curves, no events, and no transition whose conditions
// already hold. One that merely waits for its exit time prevents rest, because the clock alone can
// fire it.
bool Animator::CanRest() const {
  if (!ctrl_ || state_ < 0 || fromState_ >= 0 || freshState_) return false;
  const AnimatorState& s = ctrl_->states[state_];
  if (!s.curves.empty() || !s.events.empty()) return false;
  // Conditions change only with parameters (which wake it); exit times alone never fire a
  // transition whose conditions fail.
  for (auto& t : ctrl_->transitions) {
    // A from of -1 means any state; such a transition does not count when it leads to the current
    // state.
    bool candidate = t.from == -1 ? t.to != state_ : t.from == state_;
    if (candidate && ConditionsHold(t)) return false;
  }
  return true;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // All conditions must hold, and an empty list counts as holding.
  for (auto& c : t.conditions) {
    float v = values_[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::True: case ConditionMode::Trigger: ok = v > 0.5f; break;
      case ConditionMode::False: ok = v <= 0.5f; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      // Values are stored as floats, so equality allows a small tolerance.
      case ConditionMode::Equals: ok = std::fabs(v - c.threshold) < 1e-4f; break;
      case ConditionMode::NotEqual: ok = std::fabs(v - c.threshold) >= 1e-4f; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, float prevNorm, float norm) const {
  if (!t.hasExitTime) return true;
  if (norm < t.exitTime) return false;
  // Once past its exit time, a state that does not loop stays ready to leave, so a condition that
  // comes true later still works.
  if (!ctrl_->states[state_].loop) return true;
  // A looping state leaves only as it passes the exit point of some loop.
  float crossing = t.exitTime + std::floor(norm - t.exitTime);
  // With an exit time of 0.75, moving from 1.7 to 1.8 passes 1.75 and leaves; the next step, from
  // 1.8, must wait for 2.75. The second test lets an exit time of 0 fire from the very start.
  return prevNorm < crossing || (prevNorm == 0 && crossing == 0);
}

void Animator::EvaluateTransitions(float prevNorm) {
  float norm = GetNormalizedTime();
  // Transitions from any state first, then the current state's, each in authored order.
  for (int pass = 0; pass < 2; ++pass)
    for (auto& t : ctrl_->transitions) {
      // Any-state transitions cannot re-enter the current state, which would otherwise restart it
      // for as long as the conditions held.
      if (pass == 0 ? (t.from != -1 || t.to == state_) : t.from != state_) continue;
      if (!ConditionsHold(t) || !ExitTimeReached(t, prevNorm, norm)) continue;
      // Triggers are used up only when the transition is taken; one whose other conditions fail
      // leaves them set. At most one transition is taken per call.
      for (auto& c : t.conditions)
        if (c.mode == ConditionMode::Trigger) values_[c.parameter] = 0;
      Switch(t.to, 0, t.duration);
      // The new state's events at time 0 belong to this update.
      FireEvents(-1.f, 0.f);
      // Those events have just fired, so the next Tick must not start from -1 and fire them again.
      freshState_ = false;
      return;
    }
}

// Fires events later than from and up to and including to, so consecutive steps neither repeat nor
// skip one. Callers pass -1 for a newly entered state to include an event at time 0.
void Animator::FireEvents(float from, float to) {
  const AnimatorState& s = ctrl_->states[state_];
  if (s.events.empty() || to <= from) return;
  const unsigned serial = switches_;
  const float len = s.length;
  if (!s.loop || len <= 0) {
    for (auto& e : s.events) {
      if (e.time > from && e.time <= to && (len <= 0 || e.time <= len)) Dispatch(e.function);
      // A handler may switch state or destroy the object, after which the remaining events no
      // longer apply.
      if (switches_ != serial || !IsAlive()) return;
    }
    return;
  }
  // Each loop crossed in (from, to]; very long steps only replay the last few loops.
  long first = static_cast<long>(std::floor(std::max(from, 0.f) / len));
  long last = static_cast<long>(std::floor(to / len));
  // The cap covers at most nine loops, the last one and the eight before it, which bounds the work
  // after a long stall.
  first = std::max(first, last - 8);
  for (long k = first; k <= last; ++k)
    for (auto& e : s.events) {
      // Event time on the unwrapped clock. For a length of 1 and an event at 0.25, a step from 0.9
      // to 2.3 fires it at 1.25 and 2.25.
      float at = static_cast<float>(k) * len + e.time;
      if (e.time < len && at > from && at <= to) Dispatch(e.function);
      if (switches_ != serial) return;
    }
}

// Raises the event registered here under that name, then offers it to each receiver on the object,
// not just the first to accept. The warning comes once per name, and only if nobody took it.
void Animator::Dispatch(const std::string& function) {
  bool handled = false;
  if (auto it = events_.find(function); it != events_.end() && it->second.Count() > 0) {
    it->second.Raise();
    handled = true;
  }
  std::vector<Ref<Behaviour>> behaviours;
  // Collected first because a handler may add or remove behaviours, which would upset a loop over
  // the live list. A null reference fails the cast and is skipped.
  for (auto& b : object().behaviours()) behaviours.emplace_back(b.get());
  for (auto& r : behaviours)
    if (auto* recv = dynamic_cast<AnimationEventReceiver*>(r.get()))
      handled |= recv->ReceiveAnimationEvent(function);
  if (!handled && warned_.insert("event:" + function).second)
    log::Warning(Where() + ": state \"" + GetCurrentStateName() + "\": nothing receives animation event \"" +
                 function + "\"");
}

float Animator::ClipTime(const AnimatorState& s, float t) const {
  if (s.length <= 0) return 0;
  if (s.loop) return std::fmod(t, s.length);
  return std::min(t, s.length);
}

// Writes the current state's curves, blended with the outgoing state's during a fade. The two
// sample buffers are members so their storage is reused between frames.
void Animator::ApplyCurves() {
  if (!ctrl_ || state_ < 0) return;
  const AnimatorState& cur = ctrl_->states[state_];
  const AnimatorState* from = fromState_ >= 0 ? &ctrl_->states[fromState_] : nullptr;
  if (cur.curves.empty() && (!from || from->curves.empty())) return;
  // The weight of the current state: 0.1 seconds into a 0.4 second fade gives 0.25. Without a fade
  // it is 1.
  float w = from && fadeDuration_ > 0 ? std::clamp(fadeTime_ / fadeDuration_, 0.f, 1.f) : 1.f;
  std::vector<float>& a = sampled_;
  std::vector<float>& b = fromSampled_;
  const CurveBinder::Where where{ctrl_->file, cur.name};
  for (auto& c : cur.curves) {
    a.resize(static_cast<std::size_t>(c.keys.dims));
    c.keys.Sample(ClipTime(cur, time_), a.data());
    if (from && w < 1)
      for (auto& fc : from->curves)
        if (fc.path == c.path && fc.property == c.property && fc.keys.dims == c.keys.dims) {
          b.resize(a.size());
          fc.keys.Sample(ClipTime(*from, fromTime_), b.data());
          // At a weight of 0.25, going from 10 to 20 gives 12.5.
          for (std::size_t i = 0; i < a.size(); ++i) a[i] = b[i] + (a[i] - b[i]) * w;
        }
    binder_.Apply(object(), c, a.data(), a.size(), where);
  }
  if (from && w < 1)
    for (auto& fc : from->curves) {
      bool shared = false;
      for (auto& c : cur.curves) shared |= fc.path == c.path && fc.property == c.property;
      // The current state has already written this property, and applying the outgoing value here
      // would overwrite it. Curves found only in the outgoing state keep their full value until
      // the fade ends.
      if (shared) continue;
      b.resize(static_cast<std::size_t>(fc.keys.dims));
      fc.keys.Sample(ClipTime(*from, fromTime_), b.data());
      binder_.Apply(object(), fc, b.data(), b.size(), where);
    }
}

}  // namespace eng
