#pragma once
// Base of the game's single-instance managers: each manager class T gets its own static slot.
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace beehive {

// Base is the behaviour class it extends (a manager that also offers an interface names it here).
template <class T, class Base = eng::Behaviour>
class StaticInstance : public Base {
 public:
  // The registered T, or nullptr (also once its object has been destroyed, e.g. by a scene unload).
  static T* instance() { return instance_.get(); }

  void Awake() override { instance_ = static_cast<T*>(this); }

  // The slot is cleared before the object goes, so nothing reaches a manager that is being torn down.
  void OnApplicationQuit() override {
    if (instance_.get() == static_cast<T*>(this)) instance_.Reset();
    this->world().Destroy(&this->object());
  }

 protected:
  StaticInstance() = default;

 private:
  static inline eng::Ref<T> instance_;
};

}  // namespace beehive
