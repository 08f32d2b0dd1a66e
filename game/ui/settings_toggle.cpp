/*
 * Copies one saved on/off setting to an object's toggle; the caller picks the setting with a
 * member pointer, so one function serves several toggles.
 */
#include "game/ui/settings_toggle.h"

#include "engine/core/object.h"
#include "engine/ui/toggle.h"
#include "game/core/services.h"
#include "game/persistence/game_settings_save_load_manager.h"

namespace beehive {

void ShowSavedSetting(eng::Object& o, bool GameSettingsSaveLoadManager::*setting) {
  auto* toggle = o.GetBehaviour<eng::Toggle>();
  GameSettingsSaveLoadManager* settings = services::Settings();
  if (toggle && settings) toggle->SetIsOnWithoutNotify(settings->*setting);
}

}  // namespace beehive
