/*
 * Weighs a tapped platform against the state of the puzzles, giving the thought for a refused walk
 * or a yes or no for a jump. Nothing is stored between calls: the platform's data and the puzzle
 * flags come in as arguments, so equal inputs give equal answers. Two platform ids have rules of
 * their own; the rest fall through to the general answers.
 */
#include "game/input/hero_refusal_rules.h"

namespace beehive {

namespace {
constexpr int kEscalatorWithKey = 0;  // the escalator that runs only once its key is in place
constexpr int kCagedBeePlatform = 4;  // the platform by the fish puzzle and the bee's cage
}  // namespace

HeroThought WalkRefusal(const HeroPlatformInfo& trigger, bool fishPuzzleSolved, bool beeReleased, bool keyOnActivator) {
  switch (trigger.platformID) {
    case kCagedBeePlatform:
      // The puzzle is asked before the bee, so with both unfinished the player is told
      // NeedToSolvePuzzle and hears of the caged bee only after solving it.
      if (!fishPuzzleSolved) return HeroThought::NeedToSolvePuzzle;
      return beeReleased ? HeroThought::HeroShouldJump : HeroThought::BeeCaged;
    case kEscalatorWithKey:
      return keyOnActivator ? HeroThought::HeroShouldJump : HeroThought::NeedToSolvePuzzle;
    default:
      return HeroThought::HeroShouldJump;
  }
}

// The tests run in order and the first match decides; without a trigger none can match, so the
// jump is allowed. For platform 4 with the bee still caged, a hero off the platform gets BeeCaged,
// while a hero already on it passes to the last test, where isJumpOnPlatformAllowed can still
// refuse silently.
JumpDecision JumpTest(bool parentOnPlatformLayer, bool heroOnPlatform, const std::optional<HeroPlatformInfo>& trigger,
                      bool keyOnActivator, bool beeReleased) {
  if (parentOnPlatformLayer && !keyOnActivator && trigger && trigger->platformID == kEscalatorWithKey)
    return {false, HeroThought::NeedToSolvePuzzle};
  if (!heroOnPlatform && trigger && trigger->platformID == kCagedBeePlatform && !beeReleased)
    return {false, HeroThought::BeeCaged};
  if (heroOnPlatform && parentOnPlatformLayer && trigger && !trigger->isJumpOnPlatformAllowed)
    return {false, HeroThought::None};
  return {true, HeroThought::None};
}

const char* HeroThoughtName(HeroThought t) {
  switch (t) {
    case HeroThought::NeedToSolvePuzzle: return "needToSolvePuzzle";
    case HeroThought::BeeCaged: return "beeCaged";
    case HeroThought::HeroShouldJump: return "heroShouldJump";
    case HeroThought::WalkOnly: return "walkOnly";
    default: return "none";
  }
}

}  // namespace beehive
