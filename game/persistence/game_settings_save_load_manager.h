#pragma once
// The player's current settings (music, sound, language) for the whole game; applies and announces a
// loaded settings record.
#include <string>

#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/persistence/game_settings_data.h"

namespace beehive {

class GameSettingsSaveLoadManager : public eng::Behaviour {
  ENG_BEHAVIOUR(GameSettingsSaveLoadManager)
 public:
  bool isMusicOn = true;
  bool isSoundOn = true;
  std::string language = "en";

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("isMusicOn", &GameSettingsSaveLoadManager::isMusicOn);
    t.Add("isSoundOn", &GameSettingsSaveLoadManager::isSoundOn);
    t.Add("language", &GameSettingsSaveLoadManager::language);
  }

  eng::Task<> LoadAsync(GameSettingsData data);
  void Save(GameSettingsData& data) const;
};

}  // namespace beehive
