#pragma once
// What the honey conveyor calls on parts built on top of the puzzles (the belt's scrolling texture and
// the switch's click are mechanisms and interface; the toggle switch is a mechanism): each installs its
// entry when it is linked in. Unset entries: the belt does not scroll, the switch is silent, and the
// toggle switch counts as not yet plugged.
#include <functional>
#include <optional>

namespace eng {
class Object;
}

namespace beehive {

class ConveyorLinks {
 public:
  // Starts (true) or stops the MovingTextureController on the object; false when it has none.
  static inline std::function<bool(eng::Object&, bool run)> movingTexture;
  // The object's InGameBtn plays its click; false when it has none.
  static inline std::function<bool(eng::Object&)> playSwitchClick;
  // The ToggleSwitchController's isActivatorEnabled on the object; none without one.
  static inline std::function<std::optional<bool>(const eng::Object&)> toggleSwitchActivatorEnabled;

  static bool MovingTexture(eng::Object& o, bool run) { return movingTexture && movingTexture(o, run); }
  static bool PlaySwitchClick(eng::Object& o) { return playSwitchClick && playSwitchClick(o); }
  static std::optional<bool> ToggleSwitchActivatorEnabled(const eng::Object& o) {
    return toggleSwitchActivatorEnabled ? toggleSwitchActivatorEnabled(o) : std::nullopt;
  }
};

}  // namespace beehive
