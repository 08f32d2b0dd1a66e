#pragma once
// The game's name for the program and its files, in one place: the app hands it to the engine.
#include "engine/core/product.h"

namespace beehive {

inline eng::Product GameProduct() { return {"beehive", "Beehive"}; }

}  // namespace beehive
