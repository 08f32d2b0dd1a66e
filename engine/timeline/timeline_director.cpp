/*
 * Moves a playback time through a timeline and has one TrackPlayer per track apply it to the
 * scene. Build loads the asset and creates the players, Play begins them, Tick evaluates the span
 * from the old time to the new one, and Stop ends them. Signal callbacks may stop or restart
 * playback in the middle of an evaluation, so Tick checks playing_ and fresh_ again before it
 * stores a new time.
 */
#include "engine/timeline/timeline_director.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/timeline/track_player.h"

namespace eng {

ENG_REGISTER(TimelineDirector)

TimelineDirector::TimelineDirector() = default;
TimelineDirector::~TimelineDirector() = default;

std::string TimelineDirector::Where() const {
  return "TimelineDirector on " + object().Path() + " (timeline \"" + timeline + "\")";
}

std::string TimelineDirector::StateName() const { return playing_ ? "Playing" : "Paused"; }

void TimelineDirector::Start() {
  if (playOnAwake) Play();
}

void TimelineDirector::OnDisable() {
  if (playing_) Stop();
}

const TimelineAsset* TimelineDirector::asset() {
  // A failed load is not tried again on each call, only after the timeline name changes or through
  // RebuildGraph.
  if (!loadTried_ || loadedName_ != timeline) Build();
  return asset_.get();
}

const std::vector<TimelineTrack>& TimelineDirector::outputTracks() {
  static const std::vector<TimelineTrack> kNone;
  const TimelineAsset* a = asset();
  return a ? a->tracks : kNone;
}

// Does not load anything: it gives 0 until asset() or RebuildGraph has built the graph.
float TimelineDirector::duration() const { return asset_ ? asset_->duration : 0.f; }

Object* TimelineDirector::Resolve(const std::string& key) {
  // The first binding with this key decides, even if its target is null; the scene lookup is then
  // not tried.
  for (auto& b : bindings)
    if (b.track == key) return b.target.get();
  return key.empty() ? nullptr : world().FindObject(key);
}

void TimelineDirector::Build() {
  // Players are created from tracks inside asset_, so they are ended and removed before the asset
  // is released.
  for (auto& p : players_) p->End();
  players_.clear();
  loadTried_ = true;
  loadedName_ = timeline;
  asset_.reset();
  if (timeline.empty()) return;
  std::string err;
  asset_ = LoadTimeline(world().content(), timeline, err);
  if (!asset_) {
    log::Error(Where() + ": field timeline: " + err);
    return;
  }
  for (auto& t : asset_->tracks) {
    auto p = std::make_unique<TrackPlayer>(*this, t);
    bool explicitBinding = false;
    // An entry in bindings overrides the path in the asset even when its target is null, which
    // leaves the track unbound without a warning.
    for (auto& b : bindings) explicitBinding |= b.track == t.name;
    Object* target = explicitBinding ? Resolve(t.name) : (t.binding.empty() ? nullptr : world().FindObject(t.binding));
    if (!target && !t.binding.empty() && !explicitBinding)
      log::Warning(Where() + ": track \"" + t.name + "\": binding \"" + t.binding + "\" names no object");
    p->Bind(target);
    players_.push_back(std::move(p));
  }
}

void TimelineDirector::RebuildGraph() {
  bool wasPlaying = playing_;
  Build();
  // The new players have not begun yet. time_ is kept, so playback goes on from where it was.
  if (wasPlaying)
    for (auto& p : players_) p->Begin();
}

void TimelineDirector::SetGenericBinding(const std::string& track, Object* target) {
  bool found = false;
  for (auto& b : bindings)
    if (b.track == track) {
      b.target = target;
      found = true;
    }
  if (!found) bindings.push_back({track, target});
  // Reaches players that already exist, so a new target needs no rebuild.
  for (auto& p : players_)
    if (p->track().name == track) p->Bind(target);
}

void TimelineDirector::SetGenericBinding(const std::string& track, Behaviour* target) {
  SetGenericBinding(track, target ? &target->object() : nullptr);
}

Object* TimelineDirector::GetGenericBinding(const std::string& track) {
  // Builds the players if needed, since the answer comes from them and so includes targets found
  // by path.
  asset();
  for (auto& p : players_)
    if (p->track().name == track) return p->bound();
  return nullptr;
}

void TimelineDirector::Play() {
  if (!asset()) {
    log::Warning(Where() + ": Play: no timeline to play");
    return;
  }
  if (playing_ || everPlayed_)
    for (auto& p : players_) p->End();
  playing_ = true;
  everPlayed_ = true;
  fresh_ = true;
  time_ = 0;
  for (auto& p : players_) p->Begin();
  // Shows the state at time 0 with signals off. fresh_ stays set, so the first Tick starts from -1
  // and still covers signals at 0.
  Evaluate(-1, 0, false);
}

void TimelineDirector::Stop() {
  // A director paused midway also counts as stopped, while a second Stop at time 0 does not call
  // the callback again.
  bool was = playing_ || time_ > 0;
  playing_ = false;
  fresh_ = false;
  time_ = 0;
  for (auto& p : players_) p->End();
  // Called last, when the state is already reset, so the callback may call Play.
  if (was && stopped) stopped();
}

void TimelineDirector::Pause() { playing_ = false; }

void TimelineDirector::Resume() {
  if (asset()) playing_ = true;
}

void TimelineDirector::SetTime(float t) {
  if (!asset()) return;
  time_ = std::clamp(t, 0.f, duration());
  // Makes the next Tick start from time_ instead of -1, so a jump to 0 does not fire the signals
  // at 0.
  fresh_ = false;
  Evaluate(time_, time_, false);
}

void TimelineDirector::Update() { Tick(world().time.deltaTime); }

void TimelineDirector::Evaluate(float from, float to, bool fireSignals) {
  // A callback that stops or restarts playback ends this evaluation.
  const bool wasFresh = fresh_;
  const float startTime = time_;
  // Stop clears playing_, and Play sets fresh_, which Tick had cleared before evaluating; either
  // makes this false.
  auto alive = [this, wasFresh, startTime] { return playing_ && fresh_ == wasFresh && time_ == startTime; };
  for (std::size_t i = 0; i < players_.size(); ++i) {
    players_[i]->Evaluate(from, to, fireSignals, alive);
    // Without signals the loop runs through all players, because SetTime also evaluates while
    // paused, when alive() is false.
    if (fireSignals && !alive()) return;
  }
}

void TimelineDirector::Tick(float dt) {
  if (!playing_ || !asset_) return;
  float dur = duration();
  float from = fresh_ ? -1.f : time_;
  fresh_ = false;
  float to = time_ + std::max(0.f, dt);
  if (to < dur) {
    Evaluate(from, to, true);
    if (playing_ && !fresh_) time_ = to;
    return;
  }
  switch (wrapMode) {
    case DirectorWrapMode::Hold:
      Evaluate(from, dur, true);
      // Playback stays on: later ticks evaluate from the end to the end.
      if (playing_ && !fresh_) time_ = dur;
      break;
    case DirectorWrapMode::None:
      Evaluate(from, dur, true);
      if (playing_ && !fresh_) FinishPlayback();
      break;
    case DirectorWrapMode::Loop: {
      Evaluate(from, dur, true);
      // A zero duration must leave here, before fmod divides by it.
      if (!playing_ || fresh_ || dur <= 0) {
        if (dur <= 0 && playing_) time_ = 0;
        break;
      }
      // With a duration of 10, a step from 9.5 by 0.7 reaches 10.2: the first pass ends at 10 and
      // the second covers the start up to 0.2, from -1 so that signals at 0 fire again.
      float rest = std::fmod(to - dur, dur);
      time_ = 0;
      Evaluate(-1, rest, true);
      if (playing_ && !fresh_) time_ = rest;
      break;
    }
  }
}

void TimelineDirector::FinishPlayback() {
  time_ = duration();
  // Rewinds to 0 before calling stopped, so the callback reads time 0, not the end.
  Stop();
}

}  // namespace eng
