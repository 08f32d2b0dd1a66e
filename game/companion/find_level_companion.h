#pragma once
// Where the story pieces find the bee: the companion the level scene manager created, else the one
// CompanionManager placed in the scenes (a level without a level scene manager). Searched on use, as
// the level may create its companion after the asking piece has started.
namespace eng {
class Object;
class World;
}  // namespace eng

namespace beehive {

// The companion's object, or nullptr when there is none (inactive objects count).
eng::Object* FindLevelCompanion(eng::World& world);

}  // namespace beehive
