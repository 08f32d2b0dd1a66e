#pragma once
// The save files of the game, one value per row of the save table (save_records.h).
#include <cstdint>
#include <string>

#include "engine/core/fields.h"
#include "game/persistence/save_records.h"

namespace beehive {

#define BEEHIVE_SAVE_TYPE_VALUE(type, ...) type,
enum class SaveType : int32_t { BEEHIVE_SAVE_TABLE(BEEHIVE_SAVE_TYPE_VALUE) };
#undef BEEHIVE_SAVE_TYPE_VALUE

#define BEEHIVE_SAVE_TYPE_ONE(...) +1
inline constexpr int kSaveTypeCount = 0 BEEHIVE_SAVE_TABLE(BEEHIVE_SAVE_TYPE_ONE);
#undef BEEHIVE_SAVE_TYPE_ONE

// False for values outside the table (a cast from an authored or saved number).
bool IsValidSaveType(SaveType type);
// "Hero", "Companion", ...; throws std::out_of_range for values outside the table.
const char* SaveTypeName(SaveType type);
// "/hero_save.save", ...; throws std::out_of_range for values outside the table.
const char* SaveFileName(SaveType type);

}  // namespace beehive

// Save types by name in scene files.
#define BEEHIVE_SAVE_TYPE_NAME(type, ...) #type,
ENG_ENUM_NAMES(beehive::SaveType, BEEHIVE_SAVE_TABLE(BEEHIVE_SAVE_TYPE_NAME))
#undef BEEHIVE_SAVE_TYPE_NAME
