#pragma once
// One device control (a button, a position, a delta) with its current value.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class ControlType { Button, Vector2 };

struct InputControl {
  std::string device;  // "Touchscreen", "Mouse", "Pointer", "Gamepad", "Keyboard"
  std::string name;    // "primaryTouch/position", "leftButton", ...
  ControlType type = ControlType::Button;
  std::vector<std::string> usages;  // "Submit", "Cancel"
  Vec2 value;                       // buttons use x (0 or 1)
  long long stamp = 0;              // change counter value of the last change

  std::string path() const { return "<" + device + ">/" + name; }
  float Magnitude() const { return type == ControlType::Button ? value.x : value.Length(); }
  // At rest means its default value: released, or a zero vector.
  bool IsActuated() const { return Magnitude() > 0; }
  bool IsPressed() const { return Magnitude() >= 0.5f; }
};

}  // namespace eng
