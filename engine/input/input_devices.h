#pragma once
// The device layer: touchscreen (ten touch slots and a primary touch), mouse, a pointer that follows
// whichever of the two moved last, a gamepad and a keyboard. Each Apply call reports the controls it
// changed, in a fixed order, so one device event is seen by the actions as one change.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input_control.h"

namespace eng {

class InputDevices {
 public:
  static constexpr int kTouchSlots = 10;
  using Changed = std::vector<InputControl*>;

  InputDevices();
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  Changed TouchDown(long long finger, Vec2 p);
  Changed TouchMove(long long finger, Vec2 p);
  Changed TouchUp(long long finger, Vec2 p);
  Changed MouseMove(Vec2 p);
  Changed MouseButton(int button, bool down, Vec2 p);
  Changed Key(const std::string& name, bool down);
  Changed GamepadButton(const std::string& name, bool down);
  // Deltas fall back to zero on a frame without movement.
  Changed ResetDeltas();

  // Exact path ("<Mouse>/leftButton"), case-insensitive; nullptr when unknown.
  InputControl* Find(const std::string& path);
  // Every control a binding path names: "<Touchscreen>/touch*/position", "*/{Submit}", "<Keyboard>/enter".
  std::vector<InputControl*> Match(const std::string& bindingPath);
  const std::deque<InputControl>& controls() const { return controls_; }

  int touchCount() const;
  // Where a finger that is down is now; (0, 0) for an unknown finger.
  Vec2 FingerPosition(long long finger) const;
  bool HasPrimaryTouch() const { return primarySlot_ >= 0; }
  Vec2 pointerPosition() const { return pointerPos_->value; }
  // Canonical key name ("Return" and "Enter" are both "enter"); empty when the key has no control.
  static std::string KeyControlName(const std::string& sdlName);

 private:
  InputControl* Add(const std::string& device, const std::string& name, ControlType t,
                    std::vector<std::string> usages = {});
  void Set(Changed& out, InputControl* c, Vec2 v);
  int SlotOf(long long finger) const;

  std::deque<InputControl> controls_;  // stable addresses
  std::vector<InputControl*> deltas_;  // the "...delta" controls, put back to zero every frame
  std::map<std::string, InputControl*> byPath_;
  long long stamp_ = 0;
  struct Slot {
    bool active = false;
    long long finger = 0;
    InputControl *position, *press, *delta;
  } slots_[kTouchSlots];
  int primarySlot_ = -1;
  InputControl *primaryPos_, *primaryPress_, *primaryDelta_, *touchPress_, *touchPos_;
  InputControl *mousePos_, *mouseDelta_, *mouseLeft_, *mouseRight_, *mouseMiddle_, *mousePress_;
  InputControl *pointerPos_, *pointerDelta_, *pointerPress_;
  bool mouseMovedFirst_ = false;
};

}  // namespace eng
