#pragma once
// Plays named skeleton animations on numbered tracks: set, queue with a delay, cross-fade by the
// skeleton's mix durations, time scales and completion callbacks. Higher tracks override lower ones
// on the bones their animation keys.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/animation/track_entry.h"

namespace eng {

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  const SkeletonData& data() const { return *data_; }

  float timeScale = 1;
  // Called for every entry's completion, after the entry's own callback.
  std::function<void(TrackEntry&)> complete;

  // Replaces what plays on the track (cross-fading from it) and drops its queue. An unknown name is
  // logged and a detached entry comes back, so the result is never null.
  TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
  // Starts after the last entry on the track reaches its end, plus delay seconds.
  TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay);
  // The playing entry, or null.
  TrackEntryPtr GetCurrent(int track) const;
  std::size_t QueuedCount(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  void Update(float dt);
  // Poses the skeleton from its setup pose; call UpdateWorldTransform afterwards.
  void Apply(Skeleton& skeleton) const;

 private:
  struct Track {
    TrackEntryPtr current;
    std::deque<TrackEntryPtr> queue;
  };
  TrackEntryPtr Make(int track, const std::string& name, bool loop, const char* op);
  Track& TrackAt(int track);
  void Begin(Track& t, TrackEntryPtr next, std::vector<std::pair<TrackEntryPtr, int>>& events);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
};

}  // namespace eng
