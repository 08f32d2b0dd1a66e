#pragma once
// A manager that exists once: a second instance removes its own object and the first one stays.
#include "game/core/static_instance.h"

namespace beehive {

template <class T, class Base = eng::Behaviour>
class Singleton : public StaticInstance<T, Base> {
 public:
  void Awake() override {
    if (StaticInstance<T, Base>::instance()) {
      this->world().Destroy(&this->object());
      return;
    }
    StaticInstance<T, Base>::Awake();
  }

  // True for the instance that holds the slot (managers with creation work of their own check this).
  bool IsRegisteredInstance() const { return StaticInstance<T, Base>::instance() == static_cast<const T*>(this); }

 protected:
  Singleton() = default;
};

}  // namespace beehive
