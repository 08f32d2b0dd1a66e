#pragma once
// Horizontal placement of text around its anchor.
#include "engine/core/fields.h"

namespace eng {
enum class TextAlign { Left, Center, Right };
}  // namespace eng

ENG_ENUM_NAMES(eng::TextAlign, "Left", "Center", "Right")
