#pragma once
// One animation playing (or queued) on a track of an AnimationState.
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/skeleton_data.h"

namespace eng {

struct TrackEntry {
  // Null for the detached entry handed back when an animation name is unknown.
  const SkeletonClip* animation = nullptr;
  std::string animationName;
  int trackIndex = 0;
  bool loop = false;         // may be changed while playing
  float delay = 0;           // queued: seconds after the previous entry's end before this one starts
  float trackTime = 0;       // seconds since the entry started, scaled
  float timeScale = 1;
  float mixDuration = 0;     // cross-fade from the previous entry when this one starts
  float mixTime = 0;
  // Called each time the animation reaches its end (every loop when looping).
  std::function<void(TrackEntry&)> complete;
  std::function<void(TrackEntry&)> start;
  std::function<void(TrackEntry&)> end;  // replaced or cleared

  float duration() const { return animation ? animation->duration : 0.f; }
  // Time inside the animation: wrapped when looping, held at the end otherwise.
  float animationTime() const;
  bool IsComplete() const { return trackTime >= duration(); }
  bool attached = false;  // lives on a track (current or queued)
  std::shared_ptr<TrackEntry> mixingFrom;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

}  // namespace eng
