#include "game/persistence/save_type.h"

#include <stdexcept>

namespace beehive {
namespace {

struct Row {
  const char* name;
  const char* file;
};

constexpr Row kRows[kSaveTypeCount] = {
    {"Hero", "/hero_save.save"},
    {"Companion", "/companion_save.save"},
    {"Game", "/game_save.save"},
    {"GameSettings", "/settings_save.save"},
    {"GameDefaultSettings", "/settings_default_save.save"},
    {"ControlActivatorsPanel", "/settings_controlActivatorsPanel_save.save"},
    {"BeehiveBeginningLvl", "/lvl_beehiveBeginningLvl_save.save"},
    {"BeehiveShaftConveyorLvl", "/lvl_beehiveShaftConveyorLvl_save.save"},
    {"BeehiveSubLvl", "/lvl_beehiveSubLvl_save.save"},
    {"BeehiveFinish", "/lvl_beehiveFinish_save.save"},
};

const Row& RowOf(SaveType type) {
  if (!IsValidSaveType(type))
    throw std::out_of_range("SaveType " + std::to_string(static_cast<int32_t>(type)) + " is out of range");
  return kRows[static_cast<int32_t>(type)];
}

}  // namespace

bool IsValidSaveType(SaveType type) {
  auto v = static_cast<int32_t>(type);
  return v >= 0 && v < kSaveTypeCount;
}

const char* SaveTypeName(SaveType type) { return RowOf(type).name; }
const char* SaveFileName(SaveType type) { return RowOf(type).file; }

}  // namespace beehive
