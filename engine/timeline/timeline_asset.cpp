/*
 * Turns a timeline's JSON into a TimelineAsset that callers get as const. LoadTimeline fetches the
 * document from the content and passes its root to ParseTimeline, which hands the tracks one by
 * one to a Parser; the track type then decides whether keys, signals or clips are read. The first
 * failure ends the parse: the error text names the file and field, and the caller gets null, not a
 * partial asset. Times are read through one helper that remembers the latest, which becomes the
 * duration unless the file sets one. Content validation runs the same parse and keeps only the
 * errors.
 */
#include "engine/timeline/timeline_asset.h"

#include <algorithm>

#include "engine/core/content.h"
#include "engine/core/validate.h"

namespace eng {

const TimelineTrack* TimelineAsset::FindTrack(const std::string& track) const {
  // The result points into the tracks vector, so it is valid only while the asset lives and its
  // tracks are not changed. Null means no track has that name.
  for (auto& t : tracks)
    if (t.name == track) return &t;
  return nullptr;
}

const char* TrackTypeName(TimelineTrackType t) {
  switch (t) {
    case TimelineTrackType::Activation: return "activation";
    case TimelineTrackType::Transform: return "transform";
    case TimelineTrackType::Animation: return "animation";
    case TimelineTrackType::Camera: return "camera";
    case TimelineTrackType::Signal: return "signal";
  }
  // Reached only by a value outside the enum, as the switch names every type.
  return "?";
}

namespace {

// Works on the caller's asset and error string by reference, so it must not outlive the
// ParseTimeline call. The field end holds the latest time accepted so far, over all tracks.
struct Parser {
  TimelineAsset& a;
  std::string& error;
  float end = 0;

  bool Fail(const std::string& field, const std::string& message) {
    error = a.file + ": " + field + ": " + message;
    return false;
  }
  bool Time(JsonView j, float& out, const std::string& field, bool required) {
    // A missing optional time leaves out as the caller set it and does not move end, so the caller
    // must put the default there first.
    if (j.IsMissing() && !required) return true;
    if (!j.GetFloat(out) || out < 0) return Fail(field, "expected a time in seconds >= 0");
    end = std::max(end, out);
    return true;
  }

  bool Clips(JsonView list, TimelineTrack& t, const std::string& w) {
    if (!list.IsArray()) return Fail(w + ".clips", "expected an array");
    for (std::size_t i = 0; i < list.Size(); ++i) {
      JsonView j = list.At(i);
      std::string cw = w + ".clips[" + std::to_string(i) + "]";
      TimelineClip c;
      if (!Time(j.Get("start"), c.start, cw + ".start", true)) return false;
      // The default for a clip without "end", which only animation tracks may leave out: a start
      // of 2 gives a clip from 2 to 2. It must be set before the next read, which keeps it when
      // the field is missing.
      c.end = c.start;
      if (!Time(j.Get("end"), c.end, cw + ".end", t.type != TimelineTrackType::Animation)) return false;
      if (c.end < c.start) return Fail(cw + ".end", "ends before it starts");
      if (t.type == TimelineTrackType::Animation) {
        j.Get("state").GetString(c.state);
        j.Get("animation").GetString(c.animation);
        // Equal emptiness means that both names are given or neither is; exactly one must be.
        if (c.state.empty() == c.animation.empty()) return Fail(cw, "needs either \"state\" or \"animation\"");
        if (j.Has("loop") && !j.Get("loop").GetBool(c.loop)) return Fail(cw + ".loop", "expected a bool");
        if (j.Has("track") && (!j.Get("track").GetInt(c.track) || c.track < 0))
          return Fail(cw + ".track", "expected a track index >= 0");
      }
      if (t.type == TimelineTrackType::Camera && (!j.Get("camera").GetString(c.camera) || c.camera.empty()))
        return Fail(cw + ".camera", "missing");
      t.clips.push_back(c);
    }
    // Clips may be written in any order. The stable sort keeps file order for equal starts, so of
    // two clips starting at 3 the one written first stays first.
    std::stable_sort(t.clips.begin(), t.clips.end(), [](auto& x, auto& y) { return x.start < y.start; });
    return true;
  }

  bool Keys(JsonView list, TimelineTrack& t, const std::string& w, const std::string& easeName) {
    if (!list.IsArray() || list.Size() == 0) return Fail(w + ".keys", "expected a non-empty array");
    KeyEase ease = KeyEase::Smooth;
    if (!ParseKeyEase(easeName, ease)) return Fail(w + ".ease", "unknown ease \"" + easeName + "\"");
    for (std::size_t i = 0; i < list.Size(); ++i) {
      JsonView j = list.At(i);
      std::string kw = w + ".keys[" + std::to_string(i) + "]";
      float time = 0;
      if (!Time(j.Get("time"), time, kw + ".time", true)) return false;
      // Appends one channel of the current key. A key may leave channels out, so position,
      // rotation and scale can end up with different numbers of keys, each with its own list of
      // times.
      auto add = [&](KeyTrack& k, JsonView v, int dims, const std::string& field) {
        if (v.IsMissing()) return true;
        float vals[2];
        if (dims == 1 ? !v.GetFloat(vals[0])
                      : !(v.IsArray() && v.Size() == 2 && v.At(0).GetFloat(vals[0]) && v.At(1).GetFloat(vals[1])))
          return Fail(kw + "." + field, dims == 1 ? "expected a number" : "expected [x, y]");
        // Keys are not sorted, so a step back in time is an error, while equal times pass. The
        // comparison is within one channel: after a position at 0 and a rotation at 5, a position
        // at 3 is accepted.
        if (!k.times.empty() && time < k.times.back()) return Fail(kw + ".time", "earlier than the key before it");
        k.dims = dims;
        k.ease = ease;
        k.times.push_back(time);
        // Values lie flat, dims numbers to a key: positions [0, 0] and [4, 2] are stored as 0, 0,
        // 4, 2. Times and values must grow together to stay matched.
        k.values.insert(k.values.end(), vals, vals + dims);
        return true;
      };
      if (!add(t.position, j.Get("position"), 2, "position") || !add(t.rotation, j.Get("rotation"), 1, "rotation") ||
          !add(t.scale, j.Get("scale"), 2, "scale"))
        return false;
    }
    return true;
  }

  bool Signals(JsonView list, TimelineTrack& t, const std::string& w) {
    if (!list.IsArray()) return Fail(w + ".signals", "expected an array");
    for (std::size_t i = 0; i < list.Size(); ++i) {
      JsonView j = list.At(i);
      std::string sw = w + ".signals[" + std::to_string(i) + "]";
      TimelineSignal s;
      if (!Time(j.Get("time"), s.time, sw + ".time", true)) return false;
      if (!j.Get("signal").GetString(s.signal) || s.signal.empty()) return Fail(sw + ".signal", "missing");
      j.Get("receiver").GetString(s.receiver);
      t.signals.push_back(s);
    }
    // Puts signals in time order, as the header states for this list; those at the same time keep
    // their order in the file.
    std::stable_sort(t.signals.begin(), t.signals.end(), [](auto& x, auto& y) { return x.time < y.time; });
    return true;
  }

  bool Track(JsonView j, const std::string& w) {
    TimelineTrack t;
    std::string type, post = "revert";
    if (!j.Get("name").GetString(t.name) || t.name.empty()) return Fail(w + ".name", "missing");
    // Names must be unique because FindTrack and the director's bindings identify a track by name
    // alone. The current track is not in the asset yet, so it cannot match itself.
    if (a.FindTrack(t.name)) return Fail(w + ".name", "duplicate track \"" + t.name + "\"");
    if (!j.Get("type").GetString(type)) return Fail(w + ".type", "missing");
    static const std::pair<const char*, TimelineTrackType> kTypes[] = {
        {"activation", TimelineTrackType::Activation}, {"transform", TimelineTrackType::Transform},
        {"animation", TimelineTrackType::Animation},   {"camera", TimelineTrackType::Camera},
        {"signal", TimelineTrackType::Signal}};
    bool known = false;
    for (auto& [n, k] : kTypes)
      if (type == n) { t.type = k; known = true; }
    if (!known) return Fail(w + ".type", "unknown track type \"" + type + "\"");
    j.Get("binding").GetString(t.binding);
    j.Get("postPlayback").GetString(post);
    if (post == "revert") t.postPlayback = PostPlayback::Revert;
    else if (post == "active") t.postPlayback = PostPlayback::Active;
    else if (post == "inactive") t.postPlayback = PostPlayback::Inactive;
    else return Fail(w + ".postPlayback", "unknown value \"" + post + "\"");
    bool ok = true;
    switch (t.type) {
      case TimelineTrackType::Transform: {
        std::string ease = "smooth";
        j.Get("ease").GetString(ease);
        ok = Keys(j.Get("keys"), t, w, ease);
        break;
      }
      case TimelineTrackType::Signal: ok = Signals(j.Get("signals"), t, w); break;
      // Activation, animation and camera tracks share the clip format; Clips checks the extra
      // fields by type.
      default: ok = Clips(j.Get("clips"), t, w); break;
    }
    if (!ok) return false;
    // Added only once it has parsed in full, so a failed track never enters the asset.
    a.tracks.push_back(std::move(t));
    return true;
  }
};

}  // namespace

std::shared_ptr<const TimelineAsset> ParseTimeline(const std::string& name, const std::string& file, JsonView root,
                                                   std::string& error) {
  auto a = std::make_shared<TimelineAsset>();
  a->name = name;
  a->file = file;
  Parser p{*a, error};
  if (!root.IsObject()) {
    p.Fail("(root)", "expected an object");
    return nullptr;
  }
  JsonView tracks = root.Get("tracks");
  if (!tracks.IsArray()) {
    p.Fail("tracks", "expected an array");
    return nullptr;
  }
  for (std::size_t i = 0; i < tracks.Size(); ++i)
    if (!p.Track(tracks.At(i), "tracks[" + std::to_string(i) + "]")) return nullptr;
  // The latest time seen is the fallback, then replaced by "duration" if present. With a last clip
  // ending at 8, no "duration" gives 8 and a "duration" of 10 gives 10.
  a->duration = p.end;
  JsonView d = root.Get("duration");
  if (!d.IsMissing() && (!d.GetFloat(a->duration) || a->duration < 0)) {
    p.Fail("duration", "expected seconds >= 0");
    return nullptr;
  }
  return a;
}

namespace {
// --validate reads every timeline of the content.
[[maybe_unused]] const bool kValidatorAdded = [] {
  // Runs during static initialization; the bool exists only so that its initializer registers the
  // validator.
  AddContentValidator([](Content& content, std::vector<std::string>& errors) {
    CheckContentFiles(
        content, "timelines", ".json",
        [](const std::string& file, JsonView root, std::vector<std::string>& errs) {
          // Cuts the folder and the extension to get the name LoadTimeline would take:
          // "timelines/intro.json" becomes "intro", and "timelines/a/b.json" becomes "a/b".
          std::string name = file.substr(file.find('/') + 1);
          name.resize(name.size() - std::string(".json").size());
          std::string error;
          if (!ParseTimeline(name, file, root, error)) errs.push_back(error);
        },
        errors);
  });
  return true;
}();
}  // namespace

std::shared_ptr<const TimelineAsset> LoadTimeline(Content& content, const std::string& name, std::string& error) {
  std::string file = content.PathOf("timelines/" + name + ".json");
  const JsonDoc* doc = content.Document(file, error);
  // Without a document there is nothing to parse; the error string was passed to the content
  // lookup above.
  if (!doc) return nullptr;
  return ParseTimeline(name, file, doc->Root(), error);
}

}  // namespace eng
