// Hands the hero's cage the burst of the exploding objects.
#include "engine/core/object.h"
#include "game/mechanisms/object_explode.h"
#include "game/puzzles/cage_links.h"

namespace beehive {
namespace {

[[maybe_unused]] const bool kInstalled = [] {
  CageLinks::explodeObject = [](eng::Object& cage) {
    ObjectExplode* burst = cage.GetBehaviour<ObjectExplode>();
    if (burst) burst->ExplodeObject();
    return burst != nullptr;
  };
  return true;
}();

}  // namespace
}  // namespace beehive
