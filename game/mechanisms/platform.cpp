/*
 * Applies saved escalator data to the platform with the matching id. Awake subscribes to the
 * update event, and the handler finds the moving platform through its controller, then sets its
 * position, the walk and jump permissions and the switch state. These values go straight to the
 * child behaviours that use them.
 */
#include "game/mechanisms/platform.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/core/game_events.h"
#include "game/mechanisms/escalator_activator.h"
#include "game/mechanisms/escalator_top_bottom_controller.h"
#include "game/mechanisms/hero_platform_trigger.h"

namespace beehive {

ENG_REGISTER(Platform)

void Platform::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &Platform::id);
  t.Add("currentLocationPoint", &Platform::currentLocationPoint);
  t.Add("isWalkAllowed", &Platform::isWalkAllowed);
  t.Add("isJumpAllowed", &Platform::isJumpAllowed);
  t.Add("escalatorSwitchStatus", &Platform::escalatorSwitchStatus);
}

void Platform::Awake() {
  // From creation on: the save manager applies loaded records while the level is being set up.
  GameEvents::current()->onEscalatorPlatformDataUpdate.Subscribe(this, &Platform::UpdateEscalatorPlatformData,
                                                                 eng::Until::Destroyed);
}

void Platform::UpdateEscalatorPlatformData(int platformId, eng::Vec3 location, bool walkAllowed, bool jumpAllowed,
                                           bool switchStatus) {
  // The event reaches every subscribed platform, so each one must ignore records meant for another
  // id.
  if (platformId != id) return;
  auto* controller = object().GetBehaviourInChildren<EscalatorTopBottomController>(true);
  eng::Object* platform = controller ? controller->escalatorPlatform.get() : nullptr;
  if (!platform) {
    eng::log::Warning("Platform " + std::to_string(id) + " on '" + object().name +
                      "': no escalator platform to apply the saved data to");
    return;
  }
  heroPlatformTrigger = platform->GetBehaviourInChildren<HeroPlatformTrigger>(true);
  // The saved location is a local position, relative to the platform's parent, so it stays right
  // wherever that parent stands.
  platform->SetLocalPosition(location);
  // The trigger is optional: without it the permissions are skipped, but position and switch are
  // still applied.
  if (heroPlatformTrigger) {
    heroPlatformTrigger->isWalkOnPlatformAllowed = walkAllowed;
    heroPlatformTrigger->isJumpOnPlatformAllowed = jumpAllowed;
  }
  auto* activator = platform->GetBehaviourInChildren<EscalatorActivator>(true);
  // By now position and permissions are already set, so a missing activator costs only the switch
  // state.
  if (!activator) {
    eng::log::Warning("EscalatorActivator not found");
    return;
  }
  activator->escalatorSwitch = switchStatus;
}

}  // namespace beehive
