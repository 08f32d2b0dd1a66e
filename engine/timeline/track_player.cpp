/*
 * Applies one timeline track to its bound target as the playhead moves. Bind chooses the target,
 * Begin notes its active state, Evaluate dispatches on the track type for a time interval, and End
 * releases the camera and settles the object's active state. Activation, transform and camera
 * tracks are sampled at the interval's end; animation and signal tracks react to starts crossed
 * inside the interval, and only when firing is asked for. The target is null-checked at each use,
 * and a missing one is warned about instead of stopping playback.
 */
#include "engine/timeline/track_player.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/timeline/signal_receiver.h"
#include "engine/timeline/timeline_director.h"

namespace eng {

// The insert succeeds only for a new key, so a problem met every frame is logged once. Nothing
// clears the set, so binding again does not re-arm a warning.
void TrackPlayer::WarnOnce(const std::string& key, const std::string& text) {
  if (warned_.insert(key).second) log::Warning(director_.Where() + ": track \"" + track_.name + "\": " + text);
}

void TrackPlayer::Bind(Object* target) {
  // Must run before brain_ is replaced: the id was issued by the old brain, and once that
  // reference is lost its override could no longer be released.
  if (CameraBrain* old = brain_.get(); old && overrideId_) old->ClearOverride(overrideId_);
  bound_ = target;
  brain_.Reset();
  // Zero stands for "no override held"; End and the next Bind test for it.
  overrideId_ = 0;
  if (track_.type == TimelineTrackType::Camera && target) {
    CameraBrain* brain = target->GetBehaviour<CameraBrain>();
    if (!brain) {
      WarnOnce("brain", target->Path() + " has no CameraBrain");
      return;
    }
    brain_ = brain;
    overrideId_ = brain->NewOverrideId();
  }
}

void TrackPlayer::Begin() {
  begun_ = true;
  // Has to happen before the first Evaluate, or Revert would restore a state the track itself had
  // set.
  if (Object* o = bound_.get()) wasActive_ = o->activeSelf();
}

void TrackPlayer::Evaluate(float from, float to, bool fire, const std::function<bool()>& alive) {
  switch (track_.type) {
    case TimelineTrackType::Activation: Activation(to); break;
    case TimelineTrackType::Transform: Transform(to); break;
    case TimelineTrackType::Animation: if (fire) Animation(from, to); break;
    case TimelineTrackType::Camera: Camera(to); break;
    case TimelineTrackType::Signal: if (fire) Signals(from, to, alive); break;
  }
}

void TrackPlayer::End() {
  // Done ahead of the begun_ check, so a camera evaluated without Begin is released too.
  if (CameraBrain* b = brain_.get(); b && overrideId_) b->ClearOverride(overrideId_);
  if (!begun_) return;
  begun_ = false;
  Object* o = bound_.get();
  if (track_.type != TimelineTrackType::Activation || !o) return;
  // Any other setting, or Revert on an object that began inactive, leaves it switched off.
  bool on = track_.postPlayback == PostPlayback::Active ||
            (track_.postPlayback == PostPlayback::Revert && wasActive_);
  if (o->activeSelf() != on) o->SetActive(on);
}

void TrackPlayer::Activation(float t) {
  Object* o = bound_.get();
  if (!o) {
    WarnOnce("unbound", "no object bound");
    return;
  }
  bool on = false;
  // Half-open, so with clips 0-2 and 2-4 the time 2 belongs to the second one alone.
  for (auto& c : track_.clips) on |= c.start <= t && t < c.end;
  // Holding at the very end keeps a clip that runs to the end showing.
  if (!on && t >= director_.duration())
    for (auto& c : track_.clips) on |= c.end >= t && c.start < c.end;
  if (o->activeSelf() != on) o->SetActive(on);
}

void TrackPlayer::Transform(float t) {
  Object* o = bound_.get();
  if (!o) {
    WarnOnce("unbound", "no object bound");
    return;
  }
  float v[2];
  if (!track_.position.empty()) {
    track_.position.Sample(t, v);
    // The curve supplies x and y only; z is read back so the object keeps its depth.
    o->SetLocalPosition({v[0], v[1], o->localPosition().z});
  }
  if (!track_.rotation.empty()) {
    track_.rotation.Sample(t, v);
    o->SetLocalRotation(v[0]);
  }
  if (!track_.scale.empty()) {
    track_.scale.Sample(t, v);
    o->SetLocalScale({v[0], v[1], o->localScale().z});
  }
}

void TrackPlayer::Animation(float from, float to) {
  Object* o = bound_.get();
  if (!o) {
    WarnOnce("unbound", "no object bound");
    return;
  }
  for (auto& c : track_.clips) {
    // A clip starting at 1.0 fires in the step 0.98 to 1.0 and not again in 1.0 to 1.02.
    if (!(c.start > from && c.start <= to)) continue;
    // A clip with a state name drives an Animator; one without drives a skeleton track.
    if (!c.state.empty()) {
      if (Animator* a = o->GetBehaviourInChildren<Animator>(true)) a->Play(c.state);
      else WarnOnce("animator", o->Path() + " has no Animator");
    } else if (SkeletonAnimation* s = o->GetBehaviourInChildren<SkeletonAnimation>(true)) {
      s->state().SetAnimation(c.track, c.animation, c.loop);
    } else {
      WarnOnce("skeleton", o->Path() + " has no SkeletonAnimation");
    }
  }
}

void TrackPlayer::Camera(float t) {
  CameraBrain* brain = brain_.get();
  if (!brain) {
    WarnOnce("unbound", "no CameraBrain bound");
    return;
  }
  const TimelineClip* first = nullptr;
  const TimelineClip* second = nullptr;
  for (auto& c : track_.clips)
    if (c.start <= t && t <= c.end) {
      if (!first) first = &c;
      else second = &c;  // clips are sorted by start: the later one blends in
    }
  if (!first) {
    brain->ClearOverride(overrideId_);
    return;
  }
  // The name is resolved on each evaluation, and the warning is keyed by name so that every
  // missing camera gets its own message.
  auto cam = [&](const TimelineClip* c) -> VirtualCamera* {
    Object* o = director_.Resolve(c->camera);
    VirtualCamera* v = o ? o->GetBehaviour<VirtualCamera>() : nullptr;
    if (!v) WarnOnce("cam:" + c->camera, "camera \"" + c->camera + "\" names no object with a VirtualCamera");
    return v;
  };
  VirtualCamera* a = cam(first);
  VirtualCamera* b = second ? cam(second) : nullptr;
  float w = 0;
  if (second) {
    float span = first->end - second->start;
    // The blend runs over the overlap. With clips 0-5 and 4-8 the span is 1, so t = 4.25 gives
    // 0.25, which the smoothstep below turns into 0.15625. Clips that merely touch have no span
    // and go straight to the later one.
    w = span > 0 ? std::clamp((t - second->start) / span, 0.f, 1.f) : 1.f;
    w = w * w * (3 - 2 * w);
  }
  if (!a && !b) {
    brain->ClearOverride(overrideId_);
    return;
  }
  // With only the later camera found, it takes the first place and the weight drops to 0, so no
  // blend is asked for.
  if (!a) std::swap(a, b), w = 0;
  brain->SetOverride(overrideId_, a, b, w);
}

void TrackPlayer::Signals(float from, float to, const std::function<bool()>& alive) {
  for (auto& s : track_.signals) {
    if (!(s.time > from && s.time <= to)) continue;
    Object* target = s.receiver.empty() ? bound_.get() : director_.Resolve(s.receiver);
    if (!target) {
      WarnOnce("recv:" + s.receiver, "signal \"" + s.signal + "\" at " + std::to_string(s.time) +
                                         " s has no receiver object" + (s.receiver.empty() ? "" : " \"" + s.receiver + "\""));
      continue;
    }
    bool handled = false;
    // Collected as references first, because Receive may destroy or disable other receivers; each
    // one is checked again just before its call.
    std::vector<Ref<SignalReceiver>> receivers;
    for (SignalReceiver* r : target->GetBehaviours<SignalReceiver>()) receivers.emplace_back(r);
    for (auto& r : receivers)
      if (SignalReceiver* live = r.get(); live && live->IsActiveAndEnabled()) handled |= live->Receive(s.signal);
    if (!handled) WarnOnce("sig:" + s.signal, "nothing on " + target->Path() + " receives signal \"" + s.signal + "\"");
    // A receiver may have stopped or restarted the director, in which case the remaining signals
    // of this interval are dropped.
    if (!alive()) return;
  }
}

}  // namespace eng
