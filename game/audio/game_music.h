#pragma once
// The music tracks; a value indexes MusicManager::musicList.
#include "engine/core/fields.h"

namespace beehive {

enum class GameMusic { Intro = 0, Chapters = 1, BeehiveBeginning = 2, BeehiveShaftConveyor = 3, BeehiveSublevel = 4 };

}  // namespace beehive

ENG_ENUM_NAMES(beehive::GameMusic, "Intro", "Chapters", "BeehiveBeginning", "BeehiveShaftConveyor", "BeehiveSublevel")
