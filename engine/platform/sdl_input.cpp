/*
 * Translates one SDL event at a time into sink calls and window signals, remembering which fingers
 * and mouse buttons are down and where. That memory lets ReleaseAll lift them when the window is
 * hidden, minimised or loses focus, and lets Feed drop the finger motion and the releases that
 * still arrive for them afterwards. Feed only sets signals to true, so flags from several events
 * add up until the caller clears them.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>


namespace eng {
namespace {
// slot indexes buttonDown_ and must match the order of the buttons array in ReleaseAll. Other
// mouse buttons return false and are ignored.
bool ButtonOf(Uint8 sdl, MouseButton& b, int& slot) {
  switch (sdl) {
    case SDL_BUTTON_LEFT: b = MouseButton::Left; slot = 0; return true;
    case SDL_BUTTON_RIGHT: b = MouseButton::Right; slot = 1; return true;
    case SDL_BUTTON_MIDDLE: b = MouseButton::Middle; slot = 2; return true;
    default: return false;
  }
}
// Controller buttons by position on the pad, whatever the maker prints on them.
const char* FaceName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "South";
    case SDL_CONTROLLER_BUTTON_B: return "East";
    case SDL_CONTROLLER_BUTTON_X: return "West";
    case SDL_CONTROLLER_BUTTON_Y: return "North";
    case SDL_CONTROLLER_BUTTON_START: return "Start";
    default: return nullptr;
  }
}
}  // namespace

// With 0 and 2 taken, a new finger gets 1. The result is -1 when all ten numbers are in use, or
// when allocate is false and the finger is unknown, as for the motion of a finger ReleaseAll has
// already lifted.
int SdlInputTranslator::FingerIndex(FingerKey sdlFinger, bool allocate) {
  auto it = fingers_.find(sdlFinger);
  if (it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // Touch devices number fingers arbitrarily; hand out the lowest free small number.
  for (int i = 0; i < 10; ++i) {
    bool used = false;
    for (auto& [id, n] : fingers_) used = used || n == i;
    if (!used) return fingers_[sdlFinger] = i;
  }
  return -1;
}

void SdlInputTranslator::Feed(const void* event, const ToGame& toGame, InputSink& sink, WindowSignals& signals) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(event);
  switch (e.type) {
    case SDL_QUIT:
      signals.quit = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          signals.minimised = true;
          ReleaseAll(sink);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
          signals.restored = true;
          signals.layoutChanged = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          signals.layoutChanged = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          ReleaseAll(sink);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      // SDL can also report touches as mouse events; the finger events below already cover them,
      // so taking both would send a touch twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mousePos_ = toGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), false);
      sink.MouseMove(mousePos_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseButton b;
      int slot;
      if (e.button.which == SDL_TOUCH_MOUSEID || !ButtonOf(e.button.button, b, slot)) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Sends only changes: once ReleaseAll has lifted a button, its real release finds the slot
      // already false and is dropped.
      if (buttonDown_[slot] == down) break;
      buttonDown_[slot] = down;
      mousePos_ = toGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y), false);
      sink.MouseButtonEvent(b, down, mousePos_);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // a mouse click SDL copied as a touch
      // Finger ids are only unique per touch device, and the device need not be number 0.
      const FingerKey key{static_cast<long long>(e.tfinger.touchId), static_cast<long long>(e.tfinger.fingerId)};
      int f = FingerIndex(key, e.type == SDL_FINGERDOWN);
      if (f < 0) break;
      // Finger coordinates arrive as 0..1 across the window, not in window units like the mouse's,
      // hence the true.
      Vec2 p = toGame(e.tfinger.x, e.tfinger.y, true);
      if (e.type == SDL_FINGERDOWN) {
        fingerPos_[f] = p;
        sink.TouchDown(f, p);
      } else if (e.type == SDL_FINGERMOTION) {
        fingerPos_[f] = p;
        sink.TouchMove(f, p);
      } else {
        // Forgetting the finger frees its number for the next touch.
        fingers_.erase(key);
        fingerPos_.erase(f);
        sink.TouchUp(f, p);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      bool down = e.type == SDL_KEYDOWN;
      // F1 still goes on to the sink as an ordinary key.
      if (down && e.key.keysym.sym == SDLK_F1) signals.toggleDebugDraw = true;
      const char* name = SDL_GetKeyName(e.key.keysym.sym);
      if (name && *name) sink.KeyEvent(name, down);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // SDL sends button events only for controllers that have been opened.
      SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = FaceName(e.cbutton.button)) sink.GamepadButtonEvent(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
}

void SdlInputTranslator::ReleaseAll(InputSink& sink) {
  // No event supplies a position here, so each finger lifts where it was last seen.
  for (auto& [f, p] : fingerPos_) sink.TouchUp(f, p);
  fingerPos_.clear();
  fingers_.clear();
  const MouseButton buttons[3] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
  for (int i = 0; i < 3; ++i)
    if (buttonDown_[i]) {
      buttonDown_[i] = false;
      sink.MouseButtonEvent(buttons[i], false, mousePos_);
    }
}

}  // namespace eng
