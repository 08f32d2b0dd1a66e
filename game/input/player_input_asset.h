#pragma once
// The text of the "PlayerInput" action asset: maps Hero, Companion, Interactives, UI Controls and
// InputCheck, with no control schemes, so every binding is active for every device.
#include <string>

namespace beehive {

const std::string& PlayerInputAssetText();

}  // namespace beehive
