/*
 * Looks up a save type's name and file name in an array expanded from the same table as the enum,
 * so a type's number is its row index. Both lookups go through RowOf, which checks the range
 * before indexing.
 */
#include "game/persistence/save_type.h"

#include <stdexcept>

namespace beehive {
namespace {

struct Row {
  const char* name;
  const char* file;
};

#define BEEHIVE_SAVE_TYPE_ROW(type, file, ...) {#type, file},
constexpr Row kRows[kSaveTypeCount] = {BEEHIVE_SAVE_TABLE(BEEHIVE_SAVE_TYPE_ROW)};
#undef BEEHIVE_SAVE_TYPE_ROW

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
