/*
 * Runs skeleton animations on tracks, each holding one current entry, an optional outgoing entry
 * it fades from, and a queue. SetAnimation and AddAnimation build entries through Make and install
 * them through Begin, while Update moves the clocks, ends fades and promotes queued entries.
 * Callbacks are gathered in a list and run only after the tracks are consistent, since they may
 * call back into this class. Apply changes no playback state: it samples the entries at their
 * present times into a skeleton, from track 0 upward.
 */
#include "engine/animation/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace eng {

// With a duration of 1, a track time of 2.5 gives 0.5 when looping and 1 when not. A negative
// track time, used for a delayed start, passes through unclamped.
float TrackEntry::animationTime() const {
  float d = duration();
  if (d <= 0) return 0;
  if (loop) return std::fmod(trackTime, d);
  return std::min(trackTime, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // An empty skeleton replaces null, so the other methods can dereference data_ without checking.
  if (!data_) data_ = std::make_shared<SkeletonData>();
}

// Callers reject negative tracks first. Growing the vector moves its elements, so a Track
// reference must not be used after a callback that could add a track.
AnimationState::Track& AnimationState::TrackAt(int track) {
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(static_cast<std::size_t>(track) + 1);
  return tracks_[static_cast<std::size_t>(track)];
}

// Returns an entry even on failure, with animation left null for an unknown name. Callers test
// that and the sign of the track before touching any track.
TrackEntryPtr AnimationState::Make(int track, const std::string& name, bool loop, const char* op) {
  auto e = std::make_shared<TrackEntry>();
  e->animationName = name;
  e->trackIndex = std::max(0, track);
  e->loop = loop;
  e->animation = data_->FindAnimation(name);
  if (!e->animation)
    log::Error("skeleton \"" + data_->name + "\" (" + data_->file + "): " + op + ": no animation \"" + name + "\"");
  if (track < 0) log::Error("skeleton \"" + data_->name + "\": " + op + ": track " + std::to_string(track) + " is negative");
  return e;
}

TrackEntryPtr AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  TrackEntryPtr e = Make(track, name, loop, "SetAnimation");
  if (!e->animation || track < 0) return e;
  Track& t = TrackAt(track);
  // Entries may still be held by callers, so they are told they left the track before the queue
  // drops them.
  for (auto& q : t.queue) q->attached = false;
  t.queue.clear();
  std::vector<std::pair<TrackEntryPtr, int>> events;
  Begin(t, e, events);
  // Begin lists the old entry's end before the new one's start. The track is already updated, so a
  // callback may set another animation.
  for (auto& [entry, kind] : events) {
    auto& fn = kind == 0 ? entry->start : entry->end;
    if (fn) fn(*entry);
  }
  return e;
}

TrackEntryPtr AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  TrackEntryPtr e = Make(track, name, loop, "AddAnimation");
  if (!e->animation || track < 0) return e;
  Track& t = TrackAt(track);
  e->delay = std::max(0.f, delay);
  const TrackEntryPtr& last = !t.queue.empty() ? t.queue.back() : t.current;
  if (!last) {
    // Nothing to wait for: it plays after its delay from now, from the setup pose.
    std::vector<std::pair<TrackEntryPtr, int>> events;
    Begin(t, e, events);
    // The clock starts below zero and counts up; Apply skips the entry until it reaches 0. A delay
    // of 0.5 starts at -0.5.
    e->trackTime = -e->delay;
    for (auto& [entry, kind] : events)
      if (kind == 0 && entry->start) entry->start(*entry);
    return e;
  }
  e->mixDuration = data_->GetMix(last->animationName, name);
  e->attached = true;
  t.queue.push_back(e);
  return e;
}

// Makes next the current entry and the old one its fade source. It only records the start and end
// events, leaving the caller to run them once it is done with the track.
void AnimationState::Begin(Track& t, TrackEntryPtr next, std::vector<std::pair<TrackEntryPtr, int>>& events) {
  TrackEntryPtr prev = t.current;
  if (prev) {
    prev->attached = false;
    prev->mixingFrom.reset();  // one level of cross-fade is enough
    events.push_back({prev, 2});
    next->mixDuration = data_->GetMix(prev->animationName, next->animationName);
    next->mixingFrom = prev;
  }
  next->mixTime = 0;
  next->attached = true;
  t.current = next;
  events.push_back({next, 0});
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[static_cast<std::size_t>(track)].current;
}

std::size_t AnimationState::QueuedCount(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return 0;
  return tracks_[static_cast<std::size_t>(track)].queue.size();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  Track& t = tracks_[static_cast<std::size_t>(track)];
  TrackEntryPtr cur = t.current;
  for (auto& q : t.queue) q->attached = false;
  t.queue.clear();
  // The track is emptied before the end callback runs, and t is not used after it, because the
  // callback may start something new or grow the track list.
  t.current.reset();
  if (cur) {
    cur->attached = false;
    if (cur->end) cur->end(*cur);
  }
}

void AnimationState::ClearTracks() {
  // The size is read again on each pass, since an end callback may add tracks.
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

namespace {
// Completions between two track times; long steps count a few loops at most.
int Completions(const TrackEntry& e, float before, float after) {
  float d = e.duration();
  if (after <= before) return 0;
  // An animation without length completes once, as its time first rises above 0.
  if (d <= 0) return before <= 0 && after > 0 ? 1 : 0;
  if (!e.loop) return before < d && after >= d ? 1 : 0;
  float b = std::max(before, 0.f);
  if (after < d && b < d) return 0;
  // Counts the loop ends passed. With a duration of 1, going from 0.9 to 2.1 gives 2 - 0 = 2
  // completions.
  int n = static_cast<int>(std::floor(after / d) - std::floor(b / d));
  if (before < d && after >= d && n == 0) n = 1;
  return std::min(n, 8);
}
}  // namespace

void AnimationState::Update(float dt) {
  // Written this way round so that NaN is rejected along with zero and negative steps.
  if (!(dt > 0)) return;
  std::vector<std::pair<TrackEntryPtr, int>> events;  // 0 start, 1 complete, 2 end
  for (auto& t : tracks_) {
    TrackEntryPtr cur = t.current;
    if (!cur) continue;
    float step = dt * timeScale * cur->timeScale;
    float before = cur->trackTime;
    cur->trackTime += step;
    for (int n = Completions(*cur, before, cur->trackTime); n > 0; --n) events.push_back({cur, 1});
    if (cur->mixingFrom) {
      auto& from = cur->mixingFrom;
      // The outgoing entry keeps moving at its own time scale during the fade, while the fade
      // itself advances with the incoming entry's step.
      from->trackTime += dt * timeScale * from->timeScale;
      cur->mixTime += step;
      if (cur->mixTime >= cur->mixDuration) from.reset();
    }
    // A long frame may run through several queued entries.
    while (!t.queue.empty()) {
      TrackEntryPtr next = t.queue.front();
      float threshold = cur->duration() + next->delay;
      if (cur->trackTime < threshold) break;
      // Time past the threshold carries over, so no time is lost at the change. For a duration of
      // 1 and a delay of 0.5, a track time of 1.7 starts the next entry at 0.2, with 0.2 of its
      // fade done.
      float overflow = cur->trackTime - threshold;
      t.queue.pop_front();
      Begin(t, next, events);
      next->mixDuration = std::max(0.f, next->mixDuration);
      next->trackTime = overflow;
      next->mixTime = overflow;
      if (next->mixTime >= next->mixDuration) next->mixingFrom.reset();
      for (int n = Completions(*next, 0, overflow); n > 0; --n) events.push_back({next, 1});
      cur = next;
    }
  }
  // Run after the loop over the tracks, because a callback that adds a track would invalidate its
  // iterators. The list shares ownership, so entries outlive their removal from a track.
  for (auto& [entry, kind] : events) {
    if (kind == 1) {
      if (entry->complete) entry->complete(*entry);
      if (complete) complete(*entry);
    } else {
      auto& fn = kind == 0 ? entry->start : entry->end;
      if (fn) fn(*entry);
    }
  }
}

namespace {
struct BonePose {
  Vec2 position;
  float rotation;
  Vec2 scale;
};

// Overwrites only the bones and parts the animation keys, leaving the rest as passed in. Rotation
// and translation keys are offsets added to the setup pose; scale keys multiply it, so a setup
// scale of 2 with a key of 1.5 gives 3.
void Sample(const TrackEntry& e, std::vector<BonePose>& pose, std::vector<float>& alpha,
            const std::vector<BoneData>& setup) {
  if (!e.animation) return;
  // An entry replaced during its delay can be a fade source with a negative time; it is sampled at
  // its first frame.
  float time = std::max(0.f, e.animationTime());
  float v[2];
  for (const BoneTimeline& bt : e.animation->bones) {
    BonePose& p = pose[static_cast<std::size_t>(bt.bone)];
    const BoneData& s = setup[static_cast<std::size_t>(bt.bone)];
    if (!bt.rotate.empty()) { bt.rotate.Sample(time, v); p.rotation = s.rotation + v[0]; }
    if (!bt.translate.empty()) { bt.translate.Sample(time, v); p.position = s.position + Vec2{v[0], v[1]}; }
    if (!bt.scale.empty()) { bt.scale.Sample(time, v); p.scale = {s.scale.x * v[0], s.scale.y * v[1]}; }
  }
  for (const PartTimeline& pt : e.animation->parts) {
    pt.alpha.Sample(time, v);
    alpha[static_cast<std::size_t>(pt.part)] = std::clamp(v[0], 0.f, 1.f);
  }
}

// Turns the shorter way round. From 350 to 10 the difference of -340 becomes 20, so halfway is
// 360; the result is not wrapped.
float LerpAngle(float a, float b, float t) {
  float d = std::fmod(b - a, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return a + d * t;
}
}  // namespace

void AnimationState::Apply(Skeleton& skeleton) const {
  skeleton.SetToSetupPose();
  const auto& setup = skeleton.data().bones;
  auto& bones = skeleton.bones();
  std::vector<BonePose> base(bones.size());
  for (const auto& t : tracks_) {
    const TrackEntryPtr& cur = t.current;
    if (!cur || !cur->animation || cur->trackTime < 0) continue;
    // The pose left by lower tracks. Both sides of a fade start from it, so a bone keyed by only
    // one side blends towards the lower tracks.
    for (std::size_t i = 0; i < bones.size(); ++i) base[i] = {bones[i].position, bones[i].rotation, bones[i].scale};
    std::vector<BonePose> to = base;
    std::vector<float> alphaTo = skeleton.partAlpha();
    Sample(*cur, to, alphaTo, setup);
    const TrackEntryPtr& from = cur->mixingFrom;
    if (from && cur->mixDuration > 0 && cur->mixTime < cur->mixDuration) {
      std::vector<BonePose> fp = base;
      std::vector<float> alphaFrom = skeleton.partAlpha();
      Sample(*from, fp, alphaFrom, setup);
      float a = std::clamp(cur->mixTime / cur->mixDuration, 0.f, 1.f);
      for (std::size_t i = 0; i < to.size(); ++i) {
        to[i].position = fp[i].position + (to[i].position - fp[i].position) * a;
        to[i].rotation = LerpAngle(fp[i].rotation, to[i].rotation, a);
        to[i].scale = fp[i].scale + (to[i].scale - fp[i].scale) * a;
      }
      for (std::size_t i = 0; i < alphaTo.size(); ++i) alphaTo[i] = alphaFrom[i] + (alphaTo[i] - alphaFrom[i]) * a;
    }
    // Written back before the next track is read, which is how higher tracks build on lower ones.
    for (std::size_t i = 0; i < bones.size(); ++i) {
      bones[i].position = to[i].position;
      bones[i].rotation = to[i].rotation;
      bones[i].scale = to[i].scale;
    }
    skeleton.partAlpha() = alphaTo;
  }
}

}  // namespace eng
