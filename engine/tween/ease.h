#pragma once
// Easing curves for tweens: the usual Penner set, named as in content ("InOutQuad", "OutBack", ...).
#include "engine/core/fields.h"

namespace eng {

// Unset means the library default, eng::tween::kDefaultEase (OutQuad).
enum class Ease {
  Unset,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

}  // namespace eng

ENG_ENUM_NAMES(eng::Ease, "Unset", "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad",
               "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint",
               "InOutQuint", "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InElastic",
               "OutElastic", "InOutElastic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce",
               "InOutBounce")

namespace eng::tween {

// The easing of a tween that sets none: a gentle slow-down suits most interface and object moves.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value at normalised time t (clamped to 0..1): 0 at 0 and 1 at 1 for every curve; Back and
// Elastic overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace eng::tween
