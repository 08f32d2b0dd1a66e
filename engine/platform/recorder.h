#pragma once
// Records a live session's input as a script, so that what a player did can be replayed with --script.
#include <string>

#include "engine/platform/input_sink.h"
#include "engine/platform/script.h"

namespace eng {

class Recorder : public InputSink {
 public:
  // Steps are stamped with the run clock of the frame that will see them.
  void SetClock(double now) { now_ = now; }

  void TouchDown(int finger, Vec2 p) override;
  void TouchMove(int finger, Vec2 p) override;
  void TouchUp(int finger, Vec2 p) override;
  void MouseMove(Vec2 p) override;
  void MouseButtonEvent(MouseButton button, bool down, Vec2 p) override;
  void KeyEvent(const std::string& key, bool down) override;

  const Script& script() const { return script_; }
  // false: error names the file and the reason; no partial file is left.
  bool Write(const std::string& path, std::string& error) const;

 private:
  ScriptStep& Add(StepKind kind, Vec2 p, InputDevice d);
  void AddMove(InputDevice d, int finger, Vec2 p);

  Script script_;
  double now_ = 0;
  int mouseButtonsDown_ = 0;  // mouse moves matter only while a button is held
};

}  // namespace eng
