#pragma once
// What the story triggers reach in parts built on top of the puzzles (the interface's popups and
// points bar, the spinning wheel): each part installs its entry here when it is linked in. Unset
// entries mean the scene has no such part: popups are skipped, wheels and slots are not found.
#include <functional>
#include <optional>

#include "engine/core/object.h"

namespace beehive {

class StoryLinks {
 public:
  // Shows the interface manager's information popup through its popup controller; false without one.
  static inline std::function<bool()> displayInfoPopUp;
  // The id of the SpinningWheelController on the object; none without one.
  static inline std::function<std::optional<int>(const eng::Object&)> wheelIdOf;
  // The slot of the interface's puzzle-points bar whose PuzzlePoint has this id (the first such);
  // nullptr without a bar or a matching slot.
  static inline std::function<eng::Object*(int pointId)> puzzlePointSlot;

  static bool DisplayInfoPopUp() { return displayInfoPopUp && displayInfoPopUp(); }
  static std::optional<int> WheelIdOf(const eng::Object* o) {
    if (!o || !wheelIdOf) return std::nullopt;
    return wheelIdOf(*o);
  }
  static eng::Object* PuzzlePointSlot(int pointId) { return puzzlePointSlot ? puzzlePointSlot(pointId) : nullptr; }
};

}  // namespace beehive
