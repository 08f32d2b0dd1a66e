#include "game/core/flow/initializer.h"

#include "engine/core/content.h"
#include "engine/core/json.h"
#include "engine/core/validate.h"
#include "engine/core/world.h"
#include "game/core/flow/initialize_systems_in_this_scene.h"

namespace beehive {

void Initializer::SetupSceneListener(eng::World& world) {
  world.sceneLoaded.Subscribe(&Initializer::OnSceneLoaded);
}

void Initializer::SetupSceneListener() {
  if (eng::World* w = eng::World::Current()) SetupSceneListener(*w);
}

namespace {

// --validate: a scene that asks for the Systems bundle needs the template, and the bundle holds the
// game manager the flow reaches it through.
[[maybe_unused]] const bool kSystemsValidator = [] {
  eng::AddContentValidator([](eng::Content& content, std::vector<std::string>& errors) {
    const std::string asking = eng::FirstFileUsingBehaviour(content, "InitializeSystemsInThisScene");
    if (asking.empty()) return;
    const std::string file = std::string("templates/") + Initializer::kSystemsTemplate + ".json";
    std::string error;
    const eng::JsonDoc* doc = content.TemplateExists(Initializer::kSystemsTemplate)
                                  ? content.Document(content.TemplatePath(Initializer::kSystemsTemplate), error)
                                  : nullptr;
    if (!doc) {
      errors.push_back(file + ": missing or unreadable: " + asking + " asks for the " + Initializer::kSystemsTemplate +
                       " bundle (InitializeSystemsInThisScene)");
      return;
    }
    if (!eng::DocumentUsesBehaviour(doc->Root(), "GameManager"))
      errors.push_back(file + ": no GameManager: the bundle must hold the game's managers");
  });
  return true;
}();

}  // namespace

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
