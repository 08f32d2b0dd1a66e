#pragma once
// Turns a script's steps into device input at the right moments of the run clock.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/input_sink.h"
#include "engine/platform/script.h"

namespace eng {

// Finds the game-area pixel of a point at this moment; false with a reason when it cannot.
using PointResolver = std::function<bool(const ScriptPoint&, Vec2& screen, std::string& why)>;

class ScriptPlayer {
 public:
  struct Output {
    StepKind kind;  // Screenshot or Dump
    std::string file;
    int index;
  };

  ScriptPlayer(Script script, InputSink& sink, PointResolver resolve);
  // Call before each frame with the run clock at the frame's start. Injects every input due by then,
  // appends the outputs due to outputs (to be written after the frame), and sets quit when a quit is due.
  // A step with `after` counts from the frame on which that scene last finished loading.
  void Advance(double now, std::vector<Output>& outputs, bool& quit);
  // Call when a scene has finished loading (during a frame, or before the first): the steps after it
  // count from the end of that frame, the run clock of the next Advance.
  void SceneLoaded(const std::string& name) { loads_.push_back(name); }
  bool Finished() const { return next_ == script_.steps.size() && timed_.empty() && drags_.empty(); }
  // The scene the next step waits for, while it has not loaded; empty otherwise.
  const std::string& WaitingFor() const;
  // When the last step started so far is over (all of them once Finished()).
  double EndTime() const { return end_; }
  const Script& script() const { return script_; }

 private:
  struct Timed {  // a release or second press of a tap, at a fixed pixel
    double at;
    int index;
    StepKind op;  // Down or Up
    InputDevice device;
    MouseButton button;
    int finger;
    Vec2 screen;
  };
  struct Drag {
    const ScriptStep* step;
    double start;
    Vec2 from, to;
  };
  // The run clock at which a step is due; false while its scene has not loaded.
  bool DueAt(const ScriptStep& s, double& due) const;
  void Start(const ScriptStep& s, double start, std::vector<Output>& outputs, bool& quit);
  void Press(InputDevice d, MouseButton b, int finger, Vec2 p, bool down);
  bool Resolve(const ScriptStep& s, const ScriptPoint& p, Vec2& out);

  Script script_;
  InputSink& sink_;
  PointResolver resolve_;
  std::size_t next_ = 0;
  std::vector<Timed> timed_;
  std::vector<Drag> drags_;
  std::vector<std::string> loads_;          // loaded since the last Advance
  std::map<std::string, double> anchors_;  // scene -> run clock after its last load
  double end_ = 0;
  double last_ = -1;  // the run clock of the last Advance
};

}  // namespace eng
