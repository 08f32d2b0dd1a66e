/*
 * Moves the settings between the live manager, which the rest of the game reads, and the save
 * record. Registration hands the save system one function for each direction; both look the
 * manager up at call time and report by name what is missing. Loading overwrites the live fields
 * first and then announces them.
 */
#include "game/persistence/game_settings_save_load_manager.h"

#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/persistence/save_part.h"

namespace beehive {

ENG_REGISTER(GameSettingsSaveLoadManager)

namespace {

// Tells a missing GameManager apart from one that has no settings manager.
std::string MissingSettings() {
  return services::GameManagerPresent() ? "GameManager.settingsSaveManager" : "GameManager";
}

// Both settings files hold the settings of the game manager's settings manager.
[[maybe_unused]] const bool kSavePart = SavePart<GameSettingsData>::Register(
    [](GameSettingsData& data) -> std::string {
      GameSettingsSaveLoadManager* settings = services::Settings();
      if (!settings) return MissingSettings();
      settings->Save(data);
      return {};
    },
    [](const GameSettingsData& data, eng::Task<>& task) -> std::string {
      GameSettingsSaveLoadManager* settings = services::Settings();
      if (!settings) return MissingSettings();
      // Hands the running load back through task, so the caller decides whether to wait for it.
      task = settings->LoadAsync(data);
      return {};
    });

}  // namespace

// data is taken by value: the coroutine frame keeps its own copy across the suspension below.
eng::Task<> GameSettingsSaveLoadManager::LoadAsync(GameSettingsData data) {
  eng::log::Message(std::string("Loading game settings data. isMusicOn: ") + (data.isMusicOn ? "True" : "False"));
  isMusicOn = data.isMusicOn;
  isSoundOn = data.isSoundOn;
  language = data.language;
  // Announced after the fields are set, so a listener that reads the manager sees the loaded
  // values.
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
