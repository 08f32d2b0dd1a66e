#pragma once
// The layer test of triggers that react to one layer: the mask names a single layer, and a body passes
// when its layer index equals the base-2 logarithm of the mask value, truncated.
#include <cmath>

#include "engine/core/object.h"

namespace beehive {

inline bool PassesLayerTest(const eng::Object& o, int layerMask) {
  if (layerMask <= 0) return false;
  return o.layer == static_cast<int>(std::log2(static_cast<double>(static_cast<unsigned>(layerMask))));
}

}  // namespace beehive
