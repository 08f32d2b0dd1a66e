#pragma once
// The game area inside a window: the game's 16:9 picture, centred, with bars around it.
#include "engine/core/math.h"

namespace eng {

constexpr int kGameAspectW = 16;
constexpr int kGameAspectH = 9;

struct GameArea {
  int x = 0, y = 0, w = 1, h = 1;  // in output (renderer) pixels
};

// The largest area of the given aspect centred in an output of outW x outH pixels.
GameArea FitGameArea(int outW, int outH, int aspectW = kGameAspectW, int aspectH = kGameAspectH);

// A point in window coordinates (SDL's logical units) to game-area pixels. pixelScale is renderer
// pixels per window unit (above 1 on high-DPI screens). Points on the bars fall outside 0..w, 0..h.
Vec2 WindowToGame(Vec2 window, float pixelScaleX, float pixelScaleY, const GameArea& area);

}  // namespace eng
