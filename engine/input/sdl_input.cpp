// SDL events into the input system; the only file of the input module that sees SDL.
#include <SDL.h>

#include "engine/input/input_system.h"

namespace eng {
namespace {

// Finger ids are only unique within one touch device, and the device is not always number 0.
long long FingerKey(SDL_TouchID touch, SDL_FingerID finger) {
  // The multiplier is odd, so two different touch ids never give the same product in 64 bits, and
  // the same finger number on two devices gets two keys. For touch id 0 the product is 0 and the
  // key is the finger id itself.
  unsigned long long h = static_cast<unsigned long long>(touch) * 0x9E3779B97F4A7C15ull;
  return static_cast<long long>(h ^ static_cast<unsigned long long>(finger));
}

// Names the face buttons by their place on the pad, not by their letter. A button without a name
// here gives nullptr, which the caller treats as an event it does not handle.
const char* PadName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "South";
    case SDL_CONTROLLER_BUTTON_B: return "East";
    case SDL_CONTROLLER_BUTTON_X: return "West";
    case SDL_CONTROLLER_BUTTON_Y: return "North";
    case SDL_CONTROLLER_BUTTON_START: return "Start";
    case SDL_CONTROLLER_BUTTON_BACK: return "Back";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "DPadRight";
    default: return nullptr;
  }
}

// Maps to the numbers InputSystem::MouseButton takes; 0 marks a button that is not passed on.
int MouseButtonNumber(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_RIGHT: return 3;
    default: return 0;
  }
}

}  // namespace

// Returns true when the event was queued in input, false when it was ignored; nothing reaches the
// devices before the next BeginFrame or Flush. The pointer must point to an SDL_Event.
bool FeedSdlEvent(InputSystem& input, const void* sdlEvent,
                  const std::function<Vec2(float x, float y, bool normalized)>& toGame) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  // Without a toGame function the coordinates pass through unchanged, which for fingers means
  // SDL's 0 to 1 range instead of pixels.
  auto map = [&](float x, float y, bool normalized) { return toGame ? toGame(x, y, normalized) : Vec2{x, y}; };
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // SDL's copy of a mouse click
      long long id = FingerKey(e.tfinger.touchId, e.tfinger.fingerId);
      Vec2 p = map(e.tfinger.x, e.tfinger.y, true);
      if (e.type == SDL_FINGERDOWN) input.TouchDown(id, p);
      else if (e.type == SDL_FINGERMOTION) input.TouchMove(id, p);
      else input.TouchUp(id, p);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // SDL's copy of a touch
      input.MouseMove(map(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), false));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // As for motion: without this test, a tap would arrive both as a touch and as a left click.
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      int b = MouseButtonNumber(e.button.button);
      if (b == 0) return false;
      input.MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                        map(static_cast<float>(e.button.x), static_cast<float>(e.button.y), false));
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key sends further SDL_KEYDOWN events marked as repeats; only the first counts as a
      // press.
      if (e.key.repeat) return false;
      // The name follows the keyboard layout, since it comes from the key symbol and not the
      // scancode. The string belongs to SDL, and Key takes a copy.
      input.Key(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* n = PadName(e.cbutton.button)) {
        input.GamepadButton(n, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace eng
