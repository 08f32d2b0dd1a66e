#pragma once
// The ten save files of the game.
#include <cstdint>
#include <string>

#include "engine/core/fields.h"

namespace beehive {

enum class SaveType : int32_t {
  Hero = 0,
  Companion = 1,
  Game = 2,
  GameSettings = 3,
  GameDefaultSettings = 4,
  ControlActivatorsPanel = 5,
  BeehiveBeginningLvl = 6,
  BeehiveShaftConveyorLvl = 7,
  BeehiveSubLvl = 8,
  BeehiveFinish = 9,
};

inline constexpr int kSaveTypeCount = 10;

// False for values outside 0 to 9 (a cast from an authored or saved number).
bool IsValidSaveType(SaveType type);
// "Hero", "Companion", ...; throws std::out_of_range for values outside 0 to 9.
const char* SaveTypeName(SaveType type);
// "/hero_save.save", ...; throws std::out_of_range for values outside 0 to 9.
const char* SaveFileName(SaveType type);

}  // namespace beehive

// Save types by name in scene files.
ENG_ENUM_NAMES(beehive::SaveType, "Hero", "Companion", "Game", "GameSettings", "GameDefaultSettings",
               "ControlActivatorsPanel", "BeehiveBeginningLvl", "BeehiveShaftConveyorLvl", "BeehiveSubLvl",
               "BeehiveFinish")
