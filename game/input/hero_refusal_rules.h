#pragma once
// Which taps the puzzles refuse, and which thought bubble explains it.
#include <optional>

#include "game/input/hero_input_links.h"

namespace beehive {

enum class HeroThought { None, NeedToSolvePuzzle, BeeCaged, HeroShouldJump, WalkOnly };

// The thought for a walk the platform does not allow.
HeroThought WalkRefusal(const HeroPlatformInfo& trigger, bool fishPuzzleSolved, bool beeReleased, bool keyOnActivator);

struct JumpDecision {
  bool jump = true;
  HeroThought refusal = HeroThought::None;  // shown when the jump is refused; None refuses silently
  bool operator==(const JumpDecision&) const = default;
};

JumpDecision JumpTest(bool parentOnPlatformLayer, bool heroOnPlatform, const std::optional<HeroPlatformInfo>& trigger,
                      bool keyOnActivator, bool beeReleased);

const char* HeroThoughtName(HeroThought t);

}  // namespace beehive
