#pragma once
// General-purpose single-instance bases in the global namespace: Singleton<T> finds or makes its T on
// first use; SingletonPersistent<T> registers the first instance and keeps it across scene loads.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/type_name.h"

template <class T>
class Singleton : public eng::Behaviour {
 public:
  // Found in the loaded scenes or created; nullptr only when no world is running.
  static T* Instance() {
    if (T* t = _instance.get()) return t;
    eng::World* world = eng::World::Current();
    if (!world) return nullptr;
    std::vector<T*> found = world->FindObjectsOfType<T>();
    T* chosen = nullptr;
    if (!found.empty()) {
      chosen = found.front();
      if (found.size() > 1)
        eng::log::Error("There is more than one " + beehive::BehaviourTypeName<T>() + " in the scene.");
    } else {
      // Made on demand, so it must not vanish with the scene that happened to be active.
      eng::Object* o = world->CreateObject(beehive::BehaviourTypeName<T>());
      world->DontDestroyOnLoad(o);
      chosen = o->AddBehaviour<T>();
    }
    _instance = chosen;
    return chosen;
  }

 protected:
  Singleton() = default;

 private:
  static inline eng::Ref<T> _instance;
};

template <class T>
class SingletonPersistent : public eng::Behaviour {
 public:
  static T* Instance() { return instance_.get(); }

  void Awake() override {
    if (instance_.get()) {
      world().Destroy(&object());
      return;
    }
    instance_ = static_cast<T*>(this);
    world().DontDestroyOnLoad(&object());
  }

 protected:
  SingletonPersistent() = default;

 private:
  static inline eng::Ref<T> instance_;
};
