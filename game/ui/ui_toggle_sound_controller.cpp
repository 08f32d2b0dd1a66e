/*
 * Each time the object is enabled, OnEnable hands it to ShowSavedSetting together with the
 * isSoundOn member.
 */
#include "game/ui/ui_toggle_sound_controller.h"

#include "game/persistence/game_settings_save_load_manager.h"
#include "game/ui/settings_toggle.h"

namespace beehive {

ENG_REGISTER(UIToggleSoundController)

void UIToggleSoundController::OnEnable() { ShowSavedSetting(object(), &GameSettingsSaveLoadManager::isSoundOn); }

}  // namespace beehive
