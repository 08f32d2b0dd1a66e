/*
 * Forwards each device event unchanged to the input system, apart from mouse buttons, which are
 * turned into numbers first.
 */
#pragma once
// Device events into the input system (finger numbers become touch ids; buttons SDL-numbered).
#include "engine/input/input_system.h"
#include "engine/platform/input_sink.h"

namespace eng {

class InputSystemSink : public InputSink {
 public:
  explicit InputSystemSink(InputSystem* input) : input_(input) {}
  void TouchDown(int f, Vec2 p) override { input_->TouchDown(f, p); }
  void TouchMove(int f, Vec2 p) override { input_->TouchMove(f, p); }
  void TouchUp(int f, Vec2 p) override { input_->TouchUp(f, p); }
  void MouseMove(Vec2 p) override { input_->MouseMove(p); }
  void MouseButtonEvent(MouseButton b, bool down, Vec2 p) override {
    // SDL's numbering puts the middle button at 2 and the right one at 3.
    input_->MouseButton(b == MouseButton::Left ? 1 : b == MouseButton::Middle ? 2 : 3, down, p);
  }
  void KeyEvent(const std::string& k, bool down) override { input_->Key(k, down); }
  void GamepadButtonEvent(const std::string& n, bool down) override { input_->GamepadButton(n, down); }

 private:
  // Not owned and not checked for null, so it must outlive this sink.
  InputSystem* input_;
};

}  // namespace eng
