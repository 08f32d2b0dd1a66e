/*
 * Each time the object is enabled, OnEnable hands it to ShowSavedSetting together with the
 * isMusicOn member.
 */
#include "game/ui/ui_toggle_music_controller.h"

#include "game/persistence/game_settings_save_load_manager.h"
#include "game/ui/settings_toggle.h"

namespace beehive {

ENG_REGISTER(UIToggleMusicController)

void UIToggleMusicController::OnEnable() { ShowSavedSetting(object(), &GameSettingsSaveLoadManager::isMusicOn); }

}  // namespace beehive
