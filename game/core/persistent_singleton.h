#pragma once
// A single-instance manager that survives scene loads.
#include "game/core/singleton.h"

namespace beehive {

template <class T>
class PersistentSingleton : public Singleton<T> {
 public:
  void Awake() override {
    Singleton<T>::Awake();
    // Only the registered one moves: moving a duplicate would carry its whole scene root along.
    if (this->IsRegisteredInstance()) this->world().DontDestroyOnLoad(&this->object());
  }

 protected:
  PersistentSingleton() = default;
};

}  // namespace beehive
