#pragma once
// What the toggle switch save manager reads and sets on the shaft's toggle switch. The switch
// (ToggleSwitchController, with the ObjectExplode beside it) lives with the mechanisms, above this
// folder, which install the view when linked in; unset, the manager keeps its record as saved.
#include <functional>
#include <optional>

namespace eng {
class Object;
}

namespace beehive {

struct SavedToggleSwitch {
  bool* isActivatorEnabled = nullptr;
  bool* isSwitchToggled = nullptr;
  bool* isBeeReleased = nullptr;  // class-wide
  eng::Object* switchActivator = nullptr;
  std::optional<int> switchActivatorId;  // its SwitchActivatorController's
  eng::Object* toggleSwitch = nullptr;   // carries the animator with "ToggleOn"
  bool* shouldExplode = nullptr;         // the ObjectExplode on the controller's object, if any
  eng::Object* objectToExplode = nullptr;
  eng::Object* flyCollider = nullptr;
};

class ToggleSwitchSaveLinks {
 public:
  // The view of the ToggleSwitchController on the object; none without one.
  static inline std::function<std::optional<SavedToggleSwitch>(eng::Object&)> of;

  static std::optional<SavedToggleSwitch> Of(eng::Object* o) {
    if (!o || !of) return std::nullopt;
    return of(*o);
  }
};

}  // namespace beehive
