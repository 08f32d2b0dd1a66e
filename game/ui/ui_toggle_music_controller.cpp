#include "game/ui/ui_toggle_music_controller.h"

#include "engine/core/object.h"
#include "engine/ui/toggle.h"
#include "game/core/services.h"
#include "game/persistence/game_settings_save_load_manager.h"

namespace beehive {

ENG_REGISTER(UIToggleMusicController)
ENG_REGISTER(UIToggleSoundController)

namespace {
// Shows the saved value without saving it again.
void ShowSaved(eng::Object& o, bool GameSettingsSaveLoadManager::*member) {
  auto* toggle = o.GetBehaviour<eng::Toggle>();
  GameSettingsSaveLoadManager* settings = services::Settings();
  if (toggle && settings) toggle->SetIsOnWithoutNotify(settings->*member);
}
}  // namespace

void UIToggleMusicController::OnEnable() { ShowSaved(object(), &GameSettingsSaveLoadManager::isMusicOn); }
void UIToggleSoundController::OnEnable() { ShowSaved(object(), &GameSettingsSaveLoadManager::isSoundOn); }

}  // namespace beehive
