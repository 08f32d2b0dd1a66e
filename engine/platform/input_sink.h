#pragma once
// Where pointer and key input goes: the input system, a recorder, or both. Points are game-area pixels.
#include <string>

#include "engine/core/math.h"
#include "engine/platform/script.h"

namespace eng {

class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void TouchDown(int finger, Vec2 screen) = 0;
  virtual void TouchMove(int finger, Vec2 screen) = 0;
  virtual void TouchUp(int finger, Vec2 screen) = 0;
  virtual void MouseMove(Vec2 screen) = 0;
  virtual void MouseButtonEvent(MouseButton button, bool down, Vec2 screen) = 0;
  // Key names as SDL spells them ("Escape", "Space", "F1", "A").
  virtual void KeyEvent(const std::string& key, bool down) = 0;
  // Game-controller buttons by their face name ("South", "East", ...); scripts have no such step.
  virtual void GamepadButtonEvent(const std::string&, bool) {}
};

// Passes every event on to two sinks (the input system and the recorder).
class TeeSink : public InputSink {
 public:
  TeeSink(InputSink* a, InputSink* b) : a_(a), b_(b) {}
  void TouchDown(int f, Vec2 p) override { if (a_) a_->TouchDown(f, p); if (b_) b_->TouchDown(f, p); }
  void TouchMove(int f, Vec2 p) override { if (a_) a_->TouchMove(f, p); if (b_) b_->TouchMove(f, p); }
  void TouchUp(int f, Vec2 p) override { if (a_) a_->TouchUp(f, p); if (b_) b_->TouchUp(f, p); }
  void MouseMove(Vec2 p) override { if (a_) a_->MouseMove(p); if (b_) b_->MouseMove(p); }
  void MouseButtonEvent(MouseButton m, bool d, Vec2 p) override {
    if (a_) a_->MouseButtonEvent(m, d, p);
    if (b_) b_->MouseButtonEvent(m, d, p);
  }
  void KeyEvent(const std::string& k, bool d) override { if (a_) a_->KeyEvent(k, d); if (b_) b_->KeyEvent(k, d); }
  void GamepadButtonEvent(const std::string& n, bool d) override {
    if (a_) a_->GamepadButtonEvent(n, d);
    if (b_) b_->GamepadButtonEvent(n, d);
  }

 private:
  InputSink* a_;
  InputSink* b_;
};

}  // namespace eng
