#pragma once
// JSON text to save records. A read either succeeds as a whole or leaves the record untouched.
#include <string>
#include <vector>

namespace beehive {

struct SaveReadResult {
  bool ok = false;
  // When not ok: what is wrong, starting with the key path ("HeroData.Position.x: ...").
  std::string error;
  // When ok: key paths absent from the text; those members kept their earlier values.
  std::vector<std::string> missing;
};

// Fills wrapper from text. Wrong JSON types, numbers that are not finite or do not fit the member's
// type, and text that is not JSON fail the read. Unknown keys are ignored.
template <class W>
SaveReadResult ReadSaveText(const std::string& text, W& wrapper);

}  // namespace beehive
