#include "game/core/flow/initializer.h"

#include "engine/core/world.h"
#include "game/core/flow/initialize_systems_in_this_scene.h"

namespace beehive {

void Initializer::SetupSceneListener(eng::World& world) {
  world.sceneLoaded.Subscribe(&Initializer::OnSceneLoaded);
}

void Initializer::SetupSceneListener() {
  if (eng::World* w = eng::World::Current()) SetupSceneListener(*w);
}

void Initializer::OnSceneLoaded(eng::Scene&, eng::LoadSceneMode) {
  if (eng::World* w = eng::World::Current()) Refresh(*w);
}

void Initializer::Refresh(eng::World& world) {
  const bool asked = !world.FindObjectsOfType<InitializeSystemsInThisScene>().empty();
  if (!systemsInstance_ && asked) {
    eng::Object* systems = world.Instantiate(kSystemsTemplate, {0, 0, 0});
    if (!systems) return;  // the engine has logged the bad template
    systemsInstance_ = systems;
    world.DontDestroyOnLoad(systems);
  } else if (systemsInstance_ && !asked) {
    eng::Object* systems = systemsInstance_.get();
    systemsInstance_.Reset();
    // Between frames it goes now, so a bundle made by the next load never meets the old managers.
    if (world.inFrame())
      world.Destroy(systems);
    else
      world.DestroyImmediate(systems);
  }
}

}  // namespace beehive
