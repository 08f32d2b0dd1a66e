/*
 * Integer fitting of the game picture into an output, and the matching pointer conversion.
 */
#include "engine/platform/letterbox.h"

#include <algorithm>

namespace eng {

GameArea FitGameArea(int outW, int outH, int aspectW, int aspectH) {
  outW = std::max(1, outW);
  outH = std::max(1, outH);
  GameArea a;
  // Compare in integers so exact 16:9 outputs get no bars from rounding.
  if (static_cast<long long>(outW) * aspectH > static_cast<long long>(outH) * aspectW) {
    // Too wide, so the bars go left and right: 2000x900 at 16:9 gives 1600x900 with x = 200.
    a.h = outH;
    a.w = std::max(1, static_cast<int>(static_cast<long long>(outH) * aspectW / aspectH));
  } else {
    // Too tall or exact: 1600x1000 gives 1600x900 with y = 50.
    a.w = outW;
    a.h = std::max(1, static_cast<int>(static_cast<long long>(outW) * aspectH / aspectW));
  }
  a.x = (outW - a.w) / 2;
  a.y = (outH - a.h) / 2;
  return a;
}

Vec2 WindowToGame(Vec2 window, float pixelScaleX, float pixelScaleY, const GameArea& area) {
  return {window.x * pixelScaleX - static_cast<float>(area.x), window.y * pixelScaleY - static_cast<float>(area.y)};
}

}  // namespace eng
