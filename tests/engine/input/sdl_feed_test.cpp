// SDL events built by hand, through the app's translator: each physical press reaches an action once,
// from the device it came from.
#include <SDL.h>

#include "engine/platform/input_system_sink.h"
#include "engine/platform/sdl_input.h"
#include "input_fixture.h"

namespace eng::testing {
namespace {

// Watches a button action and a pass-through action on the same press, so a duplicate that slips
// through shows up as an extra callback.
class SdlFeed : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    log.Watch(Action("InputCheck/InputCheckTouchPress"), false);
    log.Watch(Action("UI Controls/Left Click"), false);
    Action("InputCheck/InputCheckTouchPress").Enable();
    Action("UI Controls/Left Click").Enable();
  }
  // The app's own path: SDL event -> translator -> input system.
  void Feed(const SDL_Event& e) {
    // The sink and the signals are made anew for each event, so whatever has to be remembered
    // between two events lives in the translator or the input system.
    eng::InputSystemSink sink(input);
    eng::WindowSignals signals;
    translator.Feed(&e, toGame, sink, signals);
  }
  eng::SdlInputTranslator translator;
  // Finger coordinates are fractions of the window, from 0 to 1, as SDL reports them.
  static SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Mouse coordinates are window pixels. The which field tells a real mouse from the copy SDL
  // makes of a touch, which carries SDL_TOUCH_MOUSEID.
  static SDL_Event Button(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Motion(Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  // A 1000 x 500 game area; window pixels are halved.
  std::function<Vec2(float, float, bool)> toGame = [](float x, float y, bool normalized) {
    // Both kinds of coordinates meet in the same game area: the finger at (0.5, 0.5) and the mouse
    // at (1000, 500) both give (500, 250). A copy thus lands exactly on its original, and the
    // position alone cannot tell which of the two arrived.
    return normalized ? Vec2{x * 1000, y * 500} : Vec2{x / 2, y / 2};
  };
};

// SDL can follow a finger event with a made-up mouse event. The finger is the real one here, so
// the mouse copy must be dropped on the way down and on the way up.
TEST_F(SdlFeed, TouchWithSyntheticMouseCopyArrivesOnce) {
  const SDL_TouchID dev = 7;  // not device 0
  Feed(Finger(SDL_FINGERDOWN, dev, 3, 0.5f, 0.5f));
  Feed(Motion(SDL_TOUCH_MOUSEID, 1000, 500));
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 1000, 500));
  Frame();
  EXPECT_EQ(log.Take(), "InputCheckTouchPress:started InputCheckTouchPress:performed Left Click:performed");
  EXPECT_EQ(input->pointerPosition(), (Vec2{500, 250}));
  // The mouse device itself must stay untouched; the log alone would not show that the copy had
  // pressed its button.
  EXPECT_EQ(input->devices().Find("<Mouse>/leftButton")->value.x, 0);

  Feed(Finger(SDL_FINGERUP, dev, 3, 0.5f, 0.5f));
  Feed(Button(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 1000, 500));
  Frame();
  EXPECT_EQ(log.Take(), "InputCheckTouchPress:canceled Left Click:performed");
}

// The opposite direction: the mouse is real and the finger event, marked with SDL_MOUSE_TOUCHID,
// is the copy. Its position (0.1, 0.1) maps to the same (100, 50) as the click, so the touch count
// is what shows that it was dropped.
TEST_F(SdlFeed, ClickWithSyntheticTouchCopyArrivesOnce) {
  Feed(Button(SDL_MOUSEBUTTONDOWN, 0, 200, 100));
  Feed(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));
  Frame();
  EXPECT_EQ(log.Take(), "InputCheckTouchPress:started InputCheckTouchPress:performed Left Click:performed");
  EXPECT_EQ(input->pointerPosition(), (Vec2{100, 50}));
  EXPECT_EQ(input->devices().touchCount(), 0);
  Feed(Button(SDL_MOUSEBUTTONUP, 0, 200, 100));
  Feed(Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));
  Frame();
  EXPECT_EQ(log.Take(), "InputCheckTouchPress:canceled Left Click:performed");
}

// SDL finger ids are only unique within one touch device, so a touch has to be told apart by
// device and finger together. Lifting finger 0 of device 1 must leave finger 0 of device 2 down.
TEST_F(SdlFeed, SameFingerIdOnTwoTouchDevicesIsTwoTouches) {
  Feed(Finger(SDL_FINGERDOWN, 1, 0, 0.1f, 0.1f));
  Feed(Finger(SDL_FINGERDOWN, 2, 0, 0.9f, 0.9f));
  Frame();
  EXPECT_EQ(input->devices().touchCount(), 2);
  Feed(Finger(SDL_FINGERUP, 1, 0, 0.1f, 0.1f));
  Frame();
  EXPECT_EQ(input->devices().touchCount(), 1);
}

TEST_F(SdlFeed, KeysAndControllerButtonsReachSubmitAndCancel) {
  // A log of its own, with values, so the fixture's log of the two press actions does not mix in.
  CallbackLog ui;
  ui.Watch(Action("UI Controls/Submit"));
  ui.Watch(Action("UI Controls/Cancel"));
  asset->FindActionMap("UI Controls").Enable();
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_RETURN;
  Feed(k);
  // SDL sends a held key as further key-down events with repeat set; the expected log has no
  // second Submit between Return and Cancel.
  k.key.repeat = 1;
  Feed(k);  // auto-repeat is not a new press
  k.type = SDL_KEYDOWN;
  k.key.repeat = 0;
  k.key.keysym.sym = SDLK_ESCAPE;
  Feed(k);
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  // Return was never released, yet the controller button gives a second Submit, because the action
  // passes through each control's press.
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Feed(pad);
  Frame();
  EXPECT_EQ(ui.Take(), "Submit:performed(1) Cancel:performed(1) Submit:performed(1)");
}

}  // namespace
}  // namespace eng::testing
