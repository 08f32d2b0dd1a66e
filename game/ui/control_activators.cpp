/*
 * Shows one of two icon pairs, depending on which action map is active. Start fills in the hero
 * state through SwitchControlIcons, then subscribes the same method to the hub, so startup and
 * later map changes take one path. Each call also stores the map name and tag, which the panel's
 * save manager reads back.
 */
#include "game/ui/control_activators.h"

#include <exception>

#include "engine/core/content.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_action_map.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "game/core/game_events.h"
#include "game/input/player_input.h"

namespace beehive {

ENG_REGISTER(ControlActivators)

ControlActivators::ControlActivators() = default;
// Defined here because the header only forward-declares PlayerInput, and unique_ptr needs the
// complete type to delete it.
ControlActivators::~ControlActivators() = default;

void ControlActivators::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("icoHeroActive", &ControlActivators::icoHeroActive);
  t.Add("icoHeroInactive", &ControlActivators::icoHeroInactive);
  t.Add("icoCompanionActive", &ControlActivators::icoCompanionActive);
  t.Add("icoCompanionInactive", &ControlActivators::icoCompanionInactive);
  t.Add("actionMapName", &ControlActivators::actionMapName);
  t.Add("clickedObjectTag", &ControlActivators::clickedObjectTag);
}

void ControlActivators::Start() {
  try {
    playerInput = std::make_unique<PlayerInput>(world().content());
    SwitchControlIcons(&playerInput->Hero().Get(), "");
  } catch (const std::exception& e) {
    // A failure is only logged, so the icons still subscribe to map changes below.
    eng::log::Error("ControlActivators on " + object().name + ": " + e.what());
  }
  if (GameEvents* hub = GameEvents::current())
    hub->onActionMapChange.Subscribe(this, &ControlActivators::SwitchControlIcons);
}

void ControlActivators::Show(bool heroSteered) {
  auto set = [](const eng::Ref<eng::Image>& icon, bool on) {
    // Unset icons are skipped, and SetActive runs only on a real change.
    if (icon && icon->object().activeSelf() != on) icon->object().SetActive(on);
  };
  set(icoHeroActive, heroSteered);
  set(icoCompanionInactive, heroSteered);
  set(icoHeroInactive, !heroSteered);
  set(icoCompanionActive, !heroSteered);
}

// Name and tag are stored even when the icons stay put: map "Companion" with tag "Walk" is
// recorded but switches nothing.
void ControlActivators::SwitchControlIcons(eng::InputActionMap* actionMap, const std::string& clickedTag) {
  actionMapName = actionMap ? actionMap->name() : "";
  clickedObjectTag = clickedTag;
  if (actionMapName == "Hero") {
    Show(true);
  } else if (actionMapName == "Companion" && clickedTag == "Companion" && !(isCompanionStatic && isCompanionStatic())) {
    Show(false);
  }
}

}  // namespace beehive
