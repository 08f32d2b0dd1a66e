/*
 * Carries a change made in the settings menu into the running game and its save file. A change
 * arrives as a named UI action with a text argument or as a Toggle, and both routes end in the
 * same bool or string method. That method announces the value through GameEvents, stores it in the
 * settings manager, then starts a save without waiting for it. A missing hub or settings manager
 * skips its own step and the others still run.
 */
#include "game/persistence/game_settings.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_actions.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/persistence/game_settings_save_load_manager.h"
#include "game/persistence/save_system.h"

namespace beehive {

ENG_REGISTER(GameSettings)

namespace {
GameSettingsSaveLoadManager* Settings() {
  GameSettingsSaveLoadManager* settings = services::Settings();
  if (!settings) eng::log::Error("GameSettings: no GameManager with a settings manager to store the change in");
  return settings;
}

// Exact match without trimming or case folding: "True" and "1" mean on, while "TRUE", "yes" or an
// empty argument mean off.
bool ParseOnOff(const std::string& text) { return text == "true" || text == "True" || text == "1"; }

GameSettings* On(eng::Object& target) {
  auto* s = target.GetBehaviour<GameSettings>();
  if (!s) eng::log::Warning("'" + target.Path() + "' has no GameSettings");
  return s;
}

// Settings menu controls bind these by name.
[[maybe_unused]] const bool kActions = [] {
  eng::UiActions::Register("GameSettings.UpdateMusicSettings", [](eng::Object& o, const std::string& arg) {
    // On a target without the behaviour, On logs the warning and nothing is announced, stored or
    // saved.
    if (auto* s = On(o)) s->UpdateMusicSettings(ParseOnOff(arg));
  });
  eng::UiActions::Register("GameSettings.UpdateSFXSettings", [](eng::Object& o, const std::string& arg) {
    if (auto* s = On(o)) s->UpdateSFXSettings(ParseOnOff(arg));
  });
  eng::UiActions::Register("GameSettings.UpdateLanguageSettings", [](eng::Object& o, const std::string& arg) {
    if (auto* s = On(o)) s->UpdateLanguageSettings(arg);
  });
  // The value has no use of its own; initialising a namespace-scope constant is what runs the
  // registrations.
  return true;
}();
}  // namespace

void GameSettings::UpdateMusicSettings(const eng::Toggle& toggle) { UpdateMusicSettings(toggle.isOn); }

void GameSettings::UpdateSFXSettings(const eng::Toggle& toggle) { UpdateSFXSettings(toggle.isOn); }

void GameSettings::UpdateMusicSettings(bool isOn) {
  if (GameEvents* events = GameEvents::current()) events->MusicAllowed(isOn);
  // Stored before the save starts, because the save handler copies the manager's fields into the
  // record.
  if (auto* settings = Settings()) settings->isMusicOn = isOn;
  SaveSettingsAsync().Forget();
}

void GameSettings::UpdateSFXSettings(bool isOn) {
  if (GameEvents* events = GameEvents::current()) events->SFXAllowed(isOn);
  if (auto* settings = Settings()) settings->isSoundOn = isOn;
  SaveSettingsAsync().Forget();
}

void GameSettings::UpdateLanguageSettings(const std::string& language) {
  if (GameEvents* events = GameEvents::current()) events->SwitchLanguage(language);
  if (auto* settings = Settings()) settings->language = language;
  SaveSettingsAsync().Forget();
}

eng::Task<> GameSettings::SaveSettingsAsync() { co_await SaveSystem::SaveAsynchronously(SaveType::GameSettings); }

}  // namespace beehive
