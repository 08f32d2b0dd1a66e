#pragma once
// What the save files tell of the player's way through the game, read without applying anything: the
// level the game file goes on in, and how far along a list of levels the player has come.
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/save_type.h"

namespace beehive {

// The level file of a level scene ("lvl_beehiveSubLvl" -> BeehiveSubLvl); none for other scenes.
std::optional<SaveType> LevelSaveType(const std::string& sceneName);

// The scene the game file goes on in; "" without a readable game file (nor a readable backup).
std::string SavedSceneId();

// How many levels of the list, from its start, the player has reached: the first always, and every
// level up to the last one whose level file exists or that the game file goes on in.
std::size_t LevelsReached(const std::vector<std::string>& levelNames);

}  // namespace beehive
