#pragma once
// What the settings menu's controls call when the player changes a value: announce, store, save.
#include <string>

#include "engine/core/registry.h"
#include "engine/tasks/task.h"

namespace eng {
class Toggle;
}

namespace beehive {

class GameSettings : public eng::Behaviour {
  ENG_BEHAVIOUR(GameSettings)
 public:
  void UpdateMusicSettings(const eng::Toggle& toggle);
  void UpdateSFXSettings(const eng::Toggle& toggle);
  void UpdateMusicSettings(bool isOn);
  void UpdateSFXSettings(bool isOn);
  void UpdateLanguageSettings(const std::string& language);
  eng::Task<> SaveSettingsAsync();
};

}  // namespace beehive
