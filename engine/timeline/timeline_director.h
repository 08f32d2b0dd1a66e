#pragma once
// Plays a timeline (content/timelines/<timeline>.json) against the scene: activation, transform,
// animation, virtual-camera and signal tracks. Signals fire once each as playback passes them.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/timeline/timeline_asset.h"

namespace eng {

enum class DirectorWrapMode { Hold, None, Loop };
}  // namespace eng

ENG_ENUM_NAMES(eng::DirectorWrapMode, "Hold", "None", "Loop")

namespace eng {
class CameraBrain;
class TrackPlayer;

enum class PlayState { Paused, Playing };

// A scene object bound to a track (or to a camera name used by camera clips).
struct TimelineBinding {
  std::string track;
  Ref<Object> target;
  static void Declare(FieldTable<TimelineBinding>& t) {
    t.Add("track", &TimelineBinding::track);
    t.Add("target", &TimelineBinding::target);
  }
};

class TimelineDirector : public Behaviour {
  ENG_BEHAVIOUR(TimelineDirector)
 public:
  std::string timeline;
  bool playOnAwake = false;
  DirectorWrapMode wrapMode = DirectorWrapMode::None;
  std::vector<TimelineBinding> bindings;

  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("timeline", &TimelineDirector::timeline);
    t.Add("playOnAwake", &TimelineDirector::playOnAwake);
    t.Add("wrapMode", &TimelineDirector::wrapMode);
    t.Add("bindings", &TimelineDirector::bindings);
  }

  TimelineDirector();
  ~TimelineDirector() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  std::string StateName() const override;

  // From the start; signals at time 0 fire on the first update.
  void Play();
  // Back to time 0 and to the bound objects' state from before playing; no further signals.
  void Stop();
  void Pause();
  void Resume();
  PlayState state() const { return playing_ ? PlayState::Playing : PlayState::Paused; }
  bool IsPlaying() const { return playing_; }
  float time() const { return time_; }
  // Jumps without firing signals.
  void SetTime(float t);
  float duration() const;
  // The loaded asset or null when `timeline` is empty or broken (logged).
  const TimelineAsset* asset();
  // The asset's tracks (empty without an asset).
  const std::vector<TimelineTrack>& outputTracks();

  // Binds a track; camera tracks take an object carrying a CameraBrain.
  void SetGenericBinding(const std::string& track, Object* target);
  void SetGenericBinding(const std::string& track, Behaviour* target);
  Object* GetGenericBinding(const std::string& track);
  // Reloads the asset and resolves every binding again (after changing bindings or the timeline).
  void RebuildGraph();

  // Called when playback stops (Stop, or the end with wrap mode None).
  std::function<void()> stopped;
  // Advances by dt seconds (the Update step; also for tools).
  void Tick(float dt);

  // Resolves a binding key: the director's bindings first, then an object path in the scenes.
  Object* Resolve(const std::string& key);
  std::string Where() const;

 private:
  void Build();
  void Evaluate(float from, float to, bool fireSignals);
  void FinishPlayback();

  std::shared_ptr<const TimelineAsset> asset_;
  std::string loadedName_;
  bool loadTried_ = false;
  std::vector<std::unique_ptr<TrackPlayer>> players_;
  bool playing_ = false;
  bool everPlayed_ = false;
  bool fresh_ = false;
  float time_ = 0;
};

}  // namespace eng
