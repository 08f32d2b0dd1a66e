#pragma once
// What the hero input reads from parts built on top of it (escalator platforms and their key, the fish
// puzzle, the bee's cage switch, the companion): each part installs its reader here when it is linked in.
// Unset readers mean the level has no such part: no platform trigger, flags clear, no companion.
#include <functional>
#include <optional>

#include "engine/core/object.h"

namespace beehive {

// A HeroPlatformTrigger's view for the hero input.
struct HeroPlatformInfo {
  int platformID = 0;
  bool isWalkOnPlatformAllowed = false;
  bool isJumpOnPlatformAllowed = false;
};

class HeroInputLinks {
 public:
  // The trigger among the children of a touched collider's parent, if any.
  static inline std::function<std::optional<HeroPlatformInfo>(const eng::Object& parent)> platformTriggerOf;
  static inline std::function<bool()> isKeyOnActivator;
  static inline std::function<bool()> isFishPuzzleSolved;
  static inline std::function<bool()> isBeeReleased;
  // Switches the companion's taps off and sends it back to the hero when it is away, active and free.
  static inline std::function<void()> callCompanionBack;

  static std::optional<HeroPlatformInfo> PlatformTriggerOf(const eng::Object* parent) {
    if (!parent || !platformTriggerOf) return std::nullopt;
    return platformTriggerOf(*parent);
  }
  static bool KeyOnActivator() { return isKeyOnActivator && isKeyOnActivator(); }
  static bool FishPuzzleSolved() { return isFishPuzzleSolved && isFishPuzzleSolved(); }
  static bool BeeReleased() { return isBeeReleased && isBeeReleased(); }
  static bool HasCompanion() { return static_cast<bool>(callCompanionBack); }
};

}  // namespace beehive
