#pragma once
// Press counting shared by the input managers: presses are counted over a window that opens with the
// first one; when it closes, one press is a tap, two a double tap, more nothing.
namespace beehive {

struct TapCounting {
  // A counted press; the window runs from the first one and later presses do not restart it.
  static void Press(int& tapCount, bool& tapInProgress) {
    tapInProgress = true;
    tapCount += 1;
  }
  // Advances an open window by dt; true once it has run for timeout seconds.
  static bool WindowClosed(float& tapTimer, float dt, float timeout, bool tapInProgress) {
    if (!tapInProgress) return false;
    tapTimer += dt;
    return tapTimer >= timeout;
  }
  static void Reset(int& tapCount, float& tapTimer, bool& tapInProgress) {
    tapInProgress = false;
    tapCount = 0;
    tapTimer = 0;
  }
};

}  // namespace beehive
