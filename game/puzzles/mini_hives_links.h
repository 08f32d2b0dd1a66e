#pragma once
// What the mini hive row calls when it is done, on parts built on top of it (the level's gate manager
// holds the rotator handle; the gate mechanics own its pop sound and its click barrier): each part
// installs its entry when it is linked in. Unset entries are skipped.
#include <functional>

namespace eng {
class Object;
}

namespace beehive {

class MiniHivesLinks {
 public:
  // The level's rotator handle object, or nullptr.
  static inline std::function<eng::Object*()> rotatorHandle;
  // The handle's RotatorHandle.PlayRotatorHandlePopSFX().
  static inline std::function<void(eng::Object& rotatorHandle)> playRotatorHandlePop;
  // Activates the gate opener controller's rotatorHandleClickBarrier.
  static inline std::function<void()> showRotatorHandleClickBarrier;
};

}  // namespace beehive
