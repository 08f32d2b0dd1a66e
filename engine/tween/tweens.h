#pragma once
// Tweens and easing (see tween.h for the rules).
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
