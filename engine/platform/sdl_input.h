#pragma once
// Window events to device input: mouse, touch and keys in game-area pixels, and window signals.
#include <functional>
#include <map>
#include <utility>

#include "engine/core/math.h"
#include "engine/platform/input_sink.h"

namespace eng {

struct WindowSignals {
  bool quit = false;
  bool minimised = false;
  bool restored = false;
  bool layoutChanged = false;
  bool toggleDebugDraw = false;
};

class SdlInputTranslator {
 public:
  // Window units (or 0..1 across the window when normalized) to game-area pixels.
  using ToGame = std::function<Vec2(float x, float y, bool normalized)>;
  // event is an SDL_Event.
  void Feed(const void* event, const ToGame& toGame, InputSink& sink, WindowSignals& signals);
  // Lifts every held finger and button, so nothing stays pressed after focus loss or minimising.
  void ReleaseAll(InputSink& sink);

 private:
  using FingerKey = std::pair<long long, long long>;  // SDL touch device, SDL finger
  int FingerIndex(FingerKey finger, bool allocate);

  std::map<FingerKey, int> fingers_;  // SDL finger to our small finger number
  std::map<int, Vec2> fingerPos_;
  bool buttonDown_[3] = {false, false, false};
  Vec2 mousePos_;
};

}  // namespace eng
