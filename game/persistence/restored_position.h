#pragma once
// A restored position outside the current level's authored bounds (or not a number) would put an
// object where play cannot reach it: it is reported with the file and the key and the object keeps
// what it holds now (its authored place, on a first load).
#include "engine/core/math.h"
#include "game/persistence/save_type.h"

namespace beehive {

void KeepInsideLevel(SaveType file, const char* key, eng::Vec3& restored, const eng::Vec3& current);

}  // namespace beehive
