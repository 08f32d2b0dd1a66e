#pragma once
// Frame and physics clocks of one world.

namespace eng {

struct TimeState {
  float deltaTime = 0;          // scaled frame delta (0 when timeScale is 0)
  float unscaledDeltaTime = 0;  // real frame delta, clamped
  float time = 0;               // game time since start
  float unscaledTime = 0;
  float fixedDeltaTime = 0.02f;
  float fixedTime = 0;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // long frames are clamped to this
  long long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace eng
