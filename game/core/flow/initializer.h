#pragma once
// Creates the Systems bundle (the global managers) when a scene that asks for it is loaded, keeps it
// across loads while some loaded scene asks for it, and destroys it when none does.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "game/core/type_name.h"

namespace eng {
class World;
}

namespace beehive {

class Initializer {
 public:
  Initializer() = delete;

  // The content template the bundle is made from.
  static constexpr const char* kSystemsTemplate = "Systems";

  // The bundle's root object, or nullptr.
  static eng::Object* SystemsInstance() { return systemsInstance_.get(); }

  // Start-up hook, before the first scene load: registers OnSceneLoaded with the world.
  static void SetupSceneListener(eng::World& world);
  static void SetupSceneListener();  // the current world
  // Called after every scene load, single or additive; the arguments are not used.
  static void OnSceneLoaded(eng::Scene& scene, eng::LoadSceneMode mode);

  // First T on the bundle or any of its descendants, inactive ones included; nullptr with a warning.
  template <class T>
  static T* GetComponentInSystems() {
    eng::Object* systems = SystemsInstance();
    if (!systems) {
      eng::log::Warning("SystemsInstance is not initialized.");
      return nullptr;
    }
    std::vector<T*> found = systems->GetBehavioursInChildren<T>(true);
    if (!found.empty()) return found.front();
    eng::log::Warning("Component of type " + BehaviourTypeName<T>() + " not found in Systems prefab.");
    return nullptr;
  }

 private:
  static void Refresh(eng::World& world);
  static inline eng::Ref<eng::Object> systemsInstance_;
};

}  // namespace beehive
