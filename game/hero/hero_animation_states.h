#pragma once
// The hero's presentation states; every assignment of HeroStateManager's animation state switches
// the animation and effects.
#include "engine/core/fields.h"

namespace beehive {

enum class HeroAnimationStates { Idle = 0, Move = 1, Push = 2, Jump = 3, JumpUp = 4, JumpDown = 5, Nope = 6, Poke = 7 };

}  // namespace beehive

ENG_ENUM_NAMES(beehive::HeroAnimationStates, "Idle", "Move", "Push", "Jump", "JumpUp", "JumpDown", "Nope", "Poke")
