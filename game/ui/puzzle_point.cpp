#include "game/ui/puzzle_point.h"

namespace beehive {

ENG_REGISTER(PuzzlePoint)

}  // namespace beehive
