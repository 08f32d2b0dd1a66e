#pragma once
// What the interactives input reads from, and calls on, parts built on top of it (the level's gate
// manager, the pillar bridge, the companion, the fish, the gate opener, the spinning wheel's slide
// animation, the game manager's tap feedback): each part installs its entry here when it is linked in.
// Unset entries mean the level has no such part: flags clear, calls skipped.
#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace beehive {

class InteractivesInputLinks {
 public:
  static inline std::function<bool()> isGatePuzzleSolved;
  static inline std::function<bool()> miniHiveAnimationAllowed;
  static inline std::function<bool()> isCompanionStatic;
  // The fish's isFishActivated, from the FishController on the object or its parents; none without one.
  static inline std::function<std::optional<bool>(const eng::Object&)> fishActivatedOf;
  // The gate opener controller's manageRotation().
  static inline std::function<void()> manageRotation;
  // Starts (true) or stops the object's slide animation; false when it has no slide animation controller.
  static inline std::function<bool(eng::Object&, bool start)> slideAnimation;
  // The game manager's HandleSecondaryTap(position).
  static inline std::function<void(eng::Vec3)> handleSecondaryTap;

  static bool GatePuzzleSolved() { return isGatePuzzleSolved && isGatePuzzleSolved(); }
  static bool MiniHiveAnimationAllowed() { return miniHiveAnimationAllowed && miniHiveAnimationAllowed(); }
  static bool CompanionStatic() { return isCompanionStatic && isCompanionStatic(); }
  static std::optional<bool> FishActivatedOf(const eng::Object& o) {
    return fishActivatedOf ? fishActivatedOf(o) : std::nullopt;
  }
  static void ManageRotation() {
    if (manageRotation) manageRotation();
  }
  static bool SlideAnimation(eng::Object& o, bool start) { return slideAnimation && slideAnimation(o, start); }
  static void HandleSecondaryTap(eng::Vec3 p) {
    if (handleSecondaryTap) handleSecondaryTap(p);
  }
};

}  // namespace beehive
