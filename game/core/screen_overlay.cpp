#include "game/core/screen_overlay.h"

namespace beehive {

ENG_REGISTER(ScreenOverlay)

}  // namespace beehive
