/*
 * Turns live input events into script steps stamped with the current clock value, and writes them
 * out as JSON. Every step is appended in arrival order, so SetClock has to run before the events
 * of a frame arrive.
 */
#include "engine/platform/recorder.h"

#include "engine/log/output_file.h"

namespace eng {

ScriptStep& Recorder::Add(StepKind kind, Vec2 p, InputDevice d) {
  ScriptStep s;
  s.index = static_cast<int>(script_.steps.size());
  s.at = now_;
  s.kind = kind;
  s.point.kind = ScriptPoint::Kind::Screen;
  s.point.xy = p;
  s.device = d;
  script_.steps.push_back(s);
  return script_.steps.back();
}

void Recorder::AddMove(InputDevice d, int finger, Vec2 p) {
  // Several moves seen by one frame collapse into the last one.
  if (!script_.steps.empty()) {
    // Only the very last step is considered, so a press or key between two moves keeps both moves
    // and their order.
    ScriptStep& last = script_.steps.back();
    if (last.kind == StepKind::Move && last.at == now_ && last.device == d && last.finger == finger) {
      last.point.xy = p;
      return;
    }
  }
  Add(StepKind::Move, p, d).finger = finger;
}

void Recorder::TouchDown(int finger, Vec2 p) { Add(StepKind::Down, p, InputDevice::Touch).finger = finger; }
void Recorder::TouchMove(int finger, Vec2 p) { AddMove(InputDevice::Touch, finger, p); }
void Recorder::TouchUp(int finger, Vec2 p) { Add(StepKind::Up, p, InputDevice::Touch).finger = finger; }

void Recorder::MouseMove(Vec2 p) {
  if (mouseButtonsDown_ > 0) AddMove(InputDevice::Mouse, 0, p);
}

void Recorder::MouseButtonEvent(MouseButton button, bool down, Vec2 p) {
  // Counts buttons, so releasing one of two held buttons keeps moves recorded. A release without a
  // recorded press stays at 0 instead of going negative.
  mouseButtonsDown_ = down ? mouseButtonsDown_ + 1 : (mouseButtonsDown_ > 0 ? mouseButtonsDown_ - 1 : 0);
  Add(down ? StepKind::Down : StepKind::Up, p, InputDevice::Mouse).button = button;
}

void Recorder::KeyEvent(const std::string& key, bool down) {
  // A key step is a press and a release, so only presses are kept.
  if (!down) return;
  ScriptStep s;
  s.index = static_cast<int>(script_.steps.size());
  s.at = now_;
  s.kind = StepKind::Key;
  s.text = key;
  script_.steps.push_back(s);
}

bool Recorder::Write(const std::string& path, std::string& error) const {
  return WriteOutputFile(path, ScriptToJson(script_), error);
}

}  // namespace eng
