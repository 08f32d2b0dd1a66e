#include "game/ui/screen_overlay.h"

namespace beehive {

ENG_REGISTER(ScreenOverlay)

}  // namespace beehive
