/*
 * Checks a restored position against the level and, when it fails, logs it and overwrites it with
 * the current one.
 */
#include "game/persistence/restored_position.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/log/log.h"
#include "game/core/services.h"
#include "game/persistence/save_system.h"

namespace beehive {

void KeepInsideLevel(SaveType file, const char* key, eng::Vec3& restored, const eng::Vec3& current) {
  // Tested first, so a NaN or infinite coordinate does not reach the bounds check. Depth is not
  // examined.
  const bool finite = std::isfinite(restored.x) && std::isfinite(restored.y);
  if (finite && services::InsideLevel(restored.x, restored.y)) return;
  char at[64];
  std::snprintf(at, sizeof at, "(%g, %g)", static_cast<double>(restored.x), static_cast<double>(restored.y));
  eng::log::Error(SaveSystem::GetFileName(file) + ": " + key + " " + at +
                  " is outside the level; the authored place is kept");
  restored = current;
}

}  // namespace beehive
