#pragma once
// Scripted input: the JSON step list read by --script and written by --record.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// Where a step acts: a game-area pixel, a world point seen through the main camera, or an object's centre.
struct ScriptPoint {
  enum class Kind { Screen, World, Object };
  Kind kind = Kind::Screen;
  Vec2 xy;
  std::string object;  // name or scene path
};

enum class StepKind { Down, Move, Up, Tap, DoubleTap, Drag, Key, Screenshot, Dump, Quit };
enum class InputDevice { Touch, Mouse };
enum class MouseButton { Left, Right, Middle };

struct ScriptStep {
  int index = 0;  // position in the file, for messages
  double at = 0;  // seconds on the run clock since start, or since the load of the scene `after`
  std::string after;  // empty: the run's start; else the scene whose last load `at` counts from
  StepKind kind = StepKind::Quit;
  ScriptPoint point;  // down/move/up/tap/double_tap, and the drag's start
  ScriptPoint to;     // drag end
  double seconds = 0; // drag duration
  std::string text;   // key name, or output file of screenshot/dump
  InputDevice device = InputDevice::Touch;
  MouseButton button = MouseButton::Left;
  int finger = 0;
};

struct Script {
  std::string file;
  // Segments in file order, each a run of consecutive steps with the same `after`, ordered by time
  // within it (equal times keep file order). A script without `after` is one segment.
  std::vector<ScriptStep> steps;
  // When the last step (including a drag's or tap's tail) is over, counting every `at` from the start
  // (the end of a script with anchored steps is only known as it runs: ScriptPlayer::EndTime).
  double EndTime() const;
  bool HasQuit() const;
  bool HasAnchors() const;
};

// How long a step lasts after it starts (a tap's release, a drag's travel).
double StepTail(const ScriptStep& s);

// Timings of the compound steps.
constexpr double kTapHold = 0.05;        // press to release
constexpr double kDoubleTapGap = 0.15;   // first press to second press
constexpr double kDefaultDragSeconds = 0.3;

// Reads a script; on failure error names the file and the step index and nothing runs.
bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error);
bool LoadScript(const std::string& path, Script& out, std::string& error);
// The JSON text of a script (what --record writes); parses back to the same steps.
std::string ScriptToJson(const Script& script);

const char* StepKindName(StepKind k);

}  // namespace eng
