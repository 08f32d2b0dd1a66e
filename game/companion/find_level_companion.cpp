/*
 * Asks the level service for the companion first, and searches the world for a CompanionManager,
 * inactive ones included, when that gives nothing.
 */
#include "game/companion/find_level_companion.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/companion/companion_manager.h"
#include "game/core/services.h"

namespace beehive {

eng::Object* FindLevelCompanion(eng::World& world) {
  if (eng::Object* companion = services::LevelCompanion()) return companion;
  CompanionManager* manager = world.FindObjectOfType<CompanionManager>(true);
  return manager ? &manager->object() : nullptr;
}

}  // namespace beehive
