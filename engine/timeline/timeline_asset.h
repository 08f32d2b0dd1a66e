#pragma once
// A cutscene timeline as authored in content/timelines/<name>.json:
// {
//   "duration": 10,                                   (optional: else the end of the last clip, key or signal)
//   "tracks": [
//     {"name": "Bee", "type": "activation", "binding": "Bee", "clips": [{"start": 0, "end": 5}],
//      "postPlayback": "revert|active|inactive"},
//     {"name": "BeePath", "type": "transform", "binding": "Bee", "ease": "smooth",
//      "keys": [{"time": 0, "position": [0, 0], "rotation": 0, "scale": [1, 1]}]},
//     {"name": "BeeAnim", "type": "animation", "binding": "Bee",
//      "clips": [{"start": 1, "state": "Fly"}, {"start": 2, "animation": "roll", "loop": false, "track": 0}]},
//     {"name": "Cameras", "type": "camera", "clips": [{"start": 0, "end": 4, "camera": "CamA"}, {"start": 3, "end": 8, "camera": "CamB"}]},
//     {"name": "Signals", "type": "signal", "binding": "Receivers",
//      "signals": [{"time": 9, "signal": "IntroEnd", "receiver": "OtherObject"}]}
//   ]
// }
// Bindings and camera names are object paths in the loaded scenes unless the director binds them.
// Overlapping camera clips blend from the earlier camera to the later one.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/key_track.h"

namespace eng {

class Content;

enum class TimelineTrackType { Activation, Transform, Animation, Camera, Signal };
enum class PostPlayback { Revert, Active, Inactive };

struct TimelineClip {
  float start = 0, end = 0;
  std::string state;      // animation track: Animator state
  std::string animation;  // animation track: skeleton animation
  bool loop = false;
  int track = 0;
  std::string camera;  // camera track
};

struct TimelineSignal {
  float time = 0;
  std::string signal;
  std::string receiver;  // optional object path instead of the track's binding
};

struct TimelineTrack {
  std::string name;
  TimelineTrackType type = TimelineTrackType::Activation;
  std::string binding;
  std::vector<TimelineClip> clips;
  KeyTrack position, rotation, scale;
  std::vector<TimelineSignal> signals;  // by time
  PostPlayback postPlayback = PostPlayback::Revert;
};

struct TimelineAsset {
  std::string name;
  std::string file;
  float duration = 0;
  std::vector<TimelineTrack> tracks;
  const TimelineTrack* FindTrack(const std::string& track) const;
};

const char* TrackTypeName(TimelineTrackType t);
std::shared_ptr<const TimelineAsset> ParseTimeline(const std::string& name, const std::string& file, JsonView root,
                                                   std::string& error);
// content/timelines/<name>.json through the content cache.
std::shared_ptr<const TimelineAsset> LoadTimeline(Content& content, const std::string& name, std::string& error);

}  // namespace eng
