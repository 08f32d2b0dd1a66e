/*
 * Turns button actions into scene loads. Restarting passes the active scene's name to the same
 * LoadScene that the level buttons use, so the check for an empty name covers both.
 */
#include "game/ui/menu_elements.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/ui_actions.h"

namespace beehive {

ENG_REGISTER(MenuElements)

namespace {
[[maybe_unused]] const bool kActions = [] {
  eng::UiActions::Register("MenuElements.RestartGame", [](eng::Object& o, const std::string&) {
    if (auto* m = o.GetBehaviour<MenuElements>()) m->RestartGame();
  });
  eng::UiActions::Register("MenuElements.LoadScene", [](eng::Object& o, const std::string& scene) {
    auto* m = o.GetBehaviour<MenuElements>();
    if (!m) return;
    // An action without a parameter falls back on the button's own sceneToLoad, which the level
    // select fills in for its clones.
    if (scene.empty()) m->LoadScene();
    else m->LoadScene(scene);
  });
  return true;
}();
}  // namespace

void MenuElements::Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("sceneToLoad", &MenuElements::sceneToLoad); }

void MenuElements::RestartGame() {
  eng::Scene* active = world().activeScene();
  // With no active scene there is no name to reload, so nothing happens.
  if (!active) return;
  LoadScene(active->name);
}

void MenuElements::LoadScene(const std::string& name) {
  if (name.empty()) {
    eng::log::Warning("MenuElements on " + object().name + ": no scene to load");
    return;
  }
  world().LoadScene(name, eng::LoadSceneMode::Single);
}

}  // namespace beehive
