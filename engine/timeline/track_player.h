#pragma once
// Plays one timeline track against its bound object.
#include <functional>
#include <set>
#include <string>

#include "engine/core/handle.h"
#include "engine/timeline/timeline_asset.h"

namespace eng {

class Object;
class CameraBrain;
class TimelineDirector;

class TrackPlayer {
 public:
  TrackPlayer(TimelineDirector& director, const TimelineTrack& track) : director_(director), track_(track) {}
  const TimelineTrack& track() const { return track_; }

  void Bind(Object* target);
  Object* bound() const { return bound_.get(); }
  // Remembers what playback will change, for reverting.
  void Begin();
  // Applies the track at `to`; with fire, also what happens in (from, to] (from < 0 includes 0).
  // `alive` turns false when a callback stopped or restarted the director.
  void Evaluate(float from, float to, bool fire, const std::function<bool()>& alive);
  // Playback ended: reverts or applies the post-playback state and releases the camera.
  void End();

 private:
  void Activation(float t);
  void Transform(float t);
  void Animation(float from, float to);
  void Camera(float t);
  void Signals(float from, float to, const std::function<bool()>& alive);
  void WarnOnce(const std::string& key, const std::string& text);

  TimelineDirector& director_;
  const TimelineTrack& track_;
  Ref<Object> bound_;
  Ref<CameraBrain> brain_;
  int overrideId_ = 0;
  bool begun_ = false;
  bool wasActive_ = true;
  std::set<std::string> warned_;
};

}  // namespace eng
