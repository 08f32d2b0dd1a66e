#pragma once
// Shared by the music and sound toggles of the settings menu.
namespace eng {
class Object;
}

namespace beehive {

class GameSettingsSaveLoadManager;

// Sets the object's toggle to the saved setting without saving it again.
void ShowSavedSetting(eng::Object& o, bool GameSettingsSaveLoadManager::*setting);

}  // namespace beehive
