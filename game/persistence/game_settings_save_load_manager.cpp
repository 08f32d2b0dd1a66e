#include "game/persistence/game_settings_save_load_manager.h"

#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(GameSettingsSaveLoadManager)

eng::Task<> GameSettingsSaveLoadManager::LoadAsync(GameSettingsData data) {
  eng::log::Message(std::string("Loading game settings data. isMusicOn: ") + (data.isMusicOn ? "True" : "False"));
  isMusicOn = data.isMusicOn;
  isSoundOn = data.isSoundOn;
  language = data.language;
  if (GameEvents* events = GameEvents::current()) {
    events->MusicAllowed(isMusicOn);
    events->SFXAllowed(isSoundOn);
    events->SwitchLanguage(language);
  }
  co_await eng::NextFrame();
}

void GameSettingsSaveLoadManager::Save(GameSettingsData& data) const {
  data.isMusicOn = isMusicOn;
  data.isSoundOn = isSoundOn;
  data.language = language;
}

}  // namespace beehive
