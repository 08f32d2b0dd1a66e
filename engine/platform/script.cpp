/*
 * Reads input scripts from JSON, checks them strictly and writes them back. LoadScript fetches the
 * text, ParseScript walks the steps, and ReadStep and ReadPoint check one step and one point,
 * handing back a reason that gains the step number and file name on its way out. ScriptToJson is
 * the opposite path and has to stay in the form ReadStep accepts. A kind's name and its grouping
 * as a pointer step are settled once here and used in both directions.
 */
#include "engine/platform/script.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/json.h"
#include "engine/log/log.h"

namespace eng {
namespace {

struct KindName {
  StepKind kind;
  const char* name;
};
// Serves both directions: ReadStep looks up kinds by name and StepKindName looks up names by kind,
// so a kind without a row cannot be read from a script.
constexpr KindName kKinds[] = {
    {StepKind::Down, "down"}, {StepKind::Move, "move"},       {StepKind::Up, "up"},
    {StepKind::Tap, "tap"},   {StepKind::DoubleTap, "double_tap"}, {StepKind::Drag, "drag"},
    {StepKind::Key, "key"},   {StepKind::Screenshot, "screenshot"}, {StepKind::Dump, "dump"},
    {StepKind::Quit, "quit"},
};

bool IsPointKind(StepKind k) {
  return k == StepKind::Down || k == StepKind::Move || k == StepKind::Up || k == StepKind::Tap ||
         k == StepKind::DoubleTap;
}
// Only these steps may carry a device or a finger, when reading and when writing.
bool IsInputKind(StepKind k) { return IsPointKind(k) || k == StepKind::Drag; }

bool ReadXY(JsonView v, Vec2& out) {
  if (!v.IsArray() || v.Size() != 2) return false;
  return v.At(0).GetFloat(out.x) && v.At(1).GetFloat(out.y);
}

// Empty string when fine, else what is wrong.
std::string ReadPoint(JsonView v, ScriptPoint& p) {
  if (!v.IsObject()) return "a point must be an object with \"screen\", \"world\" or \"object\"";
  auto keys = v.Keys();
  // One key decides how the point is read, so giving both "screen" and "world" is refused rather
  // than one silently winning.
  if (keys.size() != 1) return "a point needs exactly one of \"screen\", \"world\" or \"object\"";
  const std::string& k = keys[0];
  JsonView x = v.Get(k);
  if (k == "screen" || k == "world") {
    p.kind = k == "screen" ? ScriptPoint::Kind::Screen : ScriptPoint::Kind::World;
    if (!ReadXY(x, p.xy)) return "\"" + k + "\" must be [x, y] with two finite numbers";
    return {};
  }
  if (k == "object") {
    p.kind = ScriptPoint::Kind::Object;
    if (!x.GetString(p.object) || p.object.empty()) return "\"object\" must be a non-empty name or path";
    return {};
  }
  return "unknown point kind \"" + k + "\" (use \"screen\", \"world\" or \"object\")";
}

// Returns an empty string when the step is good, else the reason. Optional fields that are absent
// leave the values s came in with, so ScriptStep's own initial values act as the defaults.
std::string ReadStep(JsonView v, ScriptStep& s) {
  if (!v.IsObject()) return "a step must be an object";
  JsonView at = v.Get("at");
  if (at.IsMissing()) return "missing \"at\"";
  if (!at.GetDouble(s.at) || s.at < 0 || s.at > 1e7) return "\"at\" must be a number of seconds, 0 or more";

  if (JsonView after = v.Get("after"); !after.IsMissing()) {
    if (!after.GetString(s.after) || s.after.empty()) return "\"after\" must be a scene name";
  }

  static const std::set<std::string> extras = {"at", "after", "device", "button", "finger"};
  int actions = 0;
  for (const std::string& key : v.Keys()) {
    // Whatever is not listed in extras has to be an action, so a misspelt option such as "fingr"
    // is reported as an unknown step instead of being ignored.
    if (extras.count(key)) continue;
    auto it = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindName& k) { return key == k.name; });
    if (it == std::end(kKinds)) return "unknown step \"" + log::Shorten(key) + "\"";
    s.kind = it->kind;
    // Counting goes on past the first match, so a step with both "tap" and "key" reaches 2 and is
    // refused below.
    ++actions;
  }
  if (actions == 0) return "no action (one of down, move, up, tap, double_tap, drag, key, screenshot, dump, quit)";
  if (actions > 1) return "more than one action in one step";
  JsonView body = v.Get(StepKindName(s.kind));

  if (IsPointKind(s.kind)) {
    std::string e = ReadPoint(body, s.point);
    if (!e.empty()) return std::string(StepKindName(s.kind)) + ": " + e;
  } else if (s.kind == StepKind::Drag) {
    if (!body.IsObject()) return "drag must be {\"from\": point, \"to\": point, \"seconds\": s}";
    for (const std::string& key : body.Keys())
      if (key != "from" && key != "to" && key != "seconds") return "drag: unknown field \"" + log::Shorten(key) + "\"";
    std::string e = ReadPoint(body.Get("from"), s.point);
    if (!e.empty()) return "drag.from: " + e;
    e = ReadPoint(body.Get("to"), s.to);
    if (!e.empty()) return "drag.to: " + e;
    // Set before the optional field is looked at, so a drag without "seconds" takes the default.
    // An explicit 0 is accepted.
    s.seconds = kDefaultDragSeconds;
    JsonView sec = body.Get("seconds");
    if (!sec.IsMissing() && (!sec.GetDouble(s.seconds) || s.seconds < 0 || s.seconds > 3600))
      return "drag.seconds must be a number of seconds between 0 and 3600";
  } else if (s.kind == StepKind::Key || s.kind == StepKind::Screenshot || s.kind == StepKind::Dump) {
    if (!body.GetString(s.text) || s.text.empty())
      return std::string(StepKindName(s.kind)) + " must be a non-empty string";
    // A misspelt key would press nothing and let a replay pass silently.
    if (s.kind == StepKind::Key && SDL_GetKeyFromName(s.text.c_str()) == SDLK_UNKNOWN)
      return "key: unknown key name \"" + log::Shorten(s.text) + "\" (use SDL's names: \"Return\", \"Space\", \"Escape\", \"A\", ...)";
  } else if (s.kind == StepKind::Quit) {
    bool b = false;
    if (!body.GetBool(b) || !b) return "quit must be true";
  }

  // The device has to be settled before the button and the finger, since both checks below depend
  // on s.device.
  if (JsonView d = v.Get("device"); !d.IsMissing()) {
    std::string name;
    if (!IsInputKind(s.kind)) return "\"device\" applies only to pointer steps";
    if (!d.GetString(name) || (name != "touch" && name != "mouse")) return "\"device\" must be \"touch\" or \"mouse\"";
    s.device = name == "mouse" ? InputDevice::Mouse : InputDevice::Touch;
  }
  if (JsonView b = v.Get("button"); !b.IsMissing()) {
    std::string name;
    if (s.device != InputDevice::Mouse) return "\"button\" needs \"device\": \"mouse\"";
    if (!b.GetString(name) || (name != "left" && name != "right" && name != "middle"))
      return "\"button\" must be \"left\", \"right\" or \"middle\"";
    s.button = name == "left" ? MouseButton::Left : name == "right" ? MouseButton::Right : MouseButton::Middle;
  }
  if (JsonView f = v.Get("finger"); !f.IsMissing()) {
    // The kind is tested as well, because a key or quit step also has a device value, though it
    // means nothing there.
    if (!IsInputKind(s.kind) || s.device != InputDevice::Touch) return "\"finger\" applies only to touch steps";
    if (!f.GetInt(s.finger) || s.finger < 0 || s.finger > 9) return "\"finger\" must be a whole number from 0 to 9";
  }
  return {};
}

const char* ButtonName(MouseButton b) {
  return b == MouseButton::Left ? "left" : b == MouseButton::Right ? "right" : "middle";
}

// Writes the single-key object that ReadPoint expects, such as {"world": [3, 4]} or {"object":
// "Door"}.
void WritePoint(JsonOut o, const ScriptPoint& p) {
  switch (p.kind) {
    case ScriptPoint::Kind::Screen:
    case ScriptPoint::Kind::World: {
      JsonOut a = o.Key(p.kind == ScriptPoint::Kind::Screen ? "screen" : "world");
      a.MakeArray();
      a.Append().SetFloat(p.xy.x);
      a.Append().SetFloat(p.xy.y);
      break;
    }
    case ScriptPoint::Kind::Object:
      o.Key("object").SetString(p.object);
      break;
  }
}

}  // namespace

const char* StepKindName(StepKind k) {
  for (const auto& e : kKinds)
    if (e.kind == k) return e.name;
  return "?";
}

// How long a step goes on after its start time. A double tap lasts the gap up to its second tap
// plus that tap's hold; down, move, up, screenshot, dump and quit end at once.
double StepTail(const ScriptStep& s) {
  return s.kind == StepKind::Tap         ? kTapHold
         : s.kind == StepKind::DoubleTap ? kDoubleTapGap + kTapHold
         : s.kind == StepKind::Key       ? kTapHold
         : s.kind == StepKind::Drag      ? s.seconds
                                         : 0.0;
}

// The latest finish, which need not belong to the last step: a 3 second drag at 1 ends at 4, later
// than a move at 2. A script without steps gives 0.
double Script::EndTime() const {
  double end = 0;
  for (const auto& s : steps) end = std::max(end, s.at + StepTail(s));
  return end;
}

bool Script::HasAnchors() const {
  return std::any_of(steps.begin(), steps.end(), [](const ScriptStep& s) { return !s.after.empty(); });
}

bool Script::HasQuit() const {
  return std::any_of(steps.begin(), steps.end(), [](const ScriptStep& s) { return s.kind == StepKind::Quit; });
}

bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error) {
  // Earlier content is dropped first. When a later step turns out bad, out still holds the good
  // steps before it, so callers must go by the result and not by out.
  out = Script{};
  out.file = file;
  JsonDoc doc;
  std::string perr;
  if (!doc.Parse(text, perr)) {
    error = file + ": not valid JSON: " + perr;
    return false;
  }
  JsonView root = doc.Root();
  if (!root.IsObject()) {
    error = file + ": the script must be a JSON object {\"steps\": [...]}";
    return false;
  }
  for (const std::string& key : root.Keys())
    if (key != "steps" && key != "comment") {
      error = file + ": unknown field \"" + log::Shorten(key) + "\" (a script has \"steps\" and an optional \"comment\")";
      return false;
    }
  JsonView steps = root.Get("steps");
  if (!steps.IsArray()) {
    error = file + ": \"steps\" must be an array";
    return false;
  }
  for (std::size_t i = 0; i < steps.Size(); ++i) {
    ScriptStep s;
    // The place in the file, stored before the sorting below, so it still matches the step numbers
    // in error messages once steps have moved.
    s.index = static_cast<int>(i);
    std::string e = ReadStep(steps.At(i), s);
    if (!e.empty()) {
      error = file + ": step " + std::to_string(i) + ": " + e;
      return false;
    }
    out.steps.push_back(std::move(s));
  }
  // Each segment (consecutive steps with the same anchor) in time order; the segments stay in file order.
  for (auto from = out.steps.begin(); from != out.steps.end();) {
    // Steps at 5 and 2 after scene A, followed by one at 1 after scene B, end up as 2, 5, 1: the
    // step for B does not jump ahead. The stable sort keeps steps with equal times in file order,
    // so a down and an up at the same moment stay that way round.
    auto to = std::find_if(from, out.steps.end(), [&](const ScriptStep& s) { return s.after != from->after; });
    std::stable_sort(from, to, [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
    from = to;
  }
  return true;
}

bool LoadScript(const std::string& path, Script& out, std::string& error) {
  std::error_code ec;
  // Caught before reading, so that the user gets this reason instead of a plain "cannot be read".
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder, not a script file";
    return false;
  }
  std::string text;
  if (!ReadTextFile(path, text)) {
    error = path + ": cannot be read";
    return false;
  }
  return ParseScript(text, path, out, error);
}

// Steps are written in the order they are stored, with the index left out because ParseScript
// numbers them again.
std::string ScriptToJson(const Script& script) {
  JsonDoc doc;
  JsonOut steps = doc.RootOut().Key("steps");
  steps.MakeArray();
  for (const auto& s : script.steps) {
    JsonOut o = steps.Append();
    o.Key("at").SetFloat(s.at);
    if (!s.after.empty()) o.Key("after").SetString(s.after);
    JsonOut body = o.Key(StepKindName(s.kind));
    switch (s.kind) {
      case StepKind::Drag:
        WritePoint(body.Key("from"), s.point);
        WritePoint(body.Key("to"), s.to);
        body.Key("seconds").SetFloat(s.seconds);
        break;
      case StepKind::Key:
      case StepKind::Screenshot:
      case StepKind::Dump:
        body.SetString(s.text);
        break;
      case StepKind::Quit:
        body.SetBool(true);
        break;
      default:
        // The pointer kinds other than drag, whose whole body is the point, as in "tap":
        // {"screen": [10, 20]}.
        WritePoint(body, s.point);
    }
    if (IsInputKind(s.kind) && s.device == InputDevice::Mouse) {
      o.Key("device").SetString("mouse");
      if (s.button != MouseButton::Left) o.Key("button").SetString(ButtonName(s.button));
    }
    // Touch, the left button and finger 0 are left unwritten, which keeps recorded scripts short.
    // Reading them back relies on ScriptStep starting out with those same values.
    if (IsInputKind(s.kind) && s.device == InputDevice::Touch && s.finger != 0) o.Key("finger").SetInt(s.finger);
  }
  return doc.Dump(2) + "\n";
}

}  // namespace eng
