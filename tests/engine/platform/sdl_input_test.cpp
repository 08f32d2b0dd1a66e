// SDL events built by hand, through the app's translator: first into a sink that writes what arrives,
// then into the input system, where each physical press reaches an action once, from its device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>

#include "engine/platform/input_system_sink.h"
#include "engine/platform/sdl_input.h"
#include "support/action_log.h"

namespace eng {
namespace {

// Writes no time, because these tests feed events one by one without frames. The number after the
// name is the finger or the button.
class LineSink : public InputSink {
 public:
  std::vector<std::string> lines;
  void TouchDown(int f, Vec2 p) override { Add("touch-down", f, p); }
  void TouchMove(int f, Vec2 p) override { Add("touch-move", f, p); }
  void TouchUp(int f, Vec2 p) override { Add("touch-up", f, p); }
  // A move belongs to no finger or button, so the 0 is only a filler that keeps the line format
  // the same.
  void MouseMove(Vec2 p) override { Add("mouse-move", 0, p); }
  void MouseButtonEvent(MouseButton b, bool d, Vec2 p) override {
    Add(d ? "mouse-down" : "mouse-up", static_cast<int>(b), p);
  }
  void KeyEvent(const std::string& k, bool d) override { lines.push_back((d ? "key-down " : "key-up ") + k); }

 private:
  void Add(const char* what, int n, Vec2 p) {
    std::ostringstream s;
    s << what << " " << n << " (" << p.x << "," << p.y << ")";
    lines.push_back(s.str());
  }
};

// A 200x100 window whose game area starts 10 units down; touches scale 0..1 to the window.
Vec2 ToGame(float x, float y, bool normalized) {
  // Touch (0.5, 0.5) becomes (100, 50) in the window and (100, 40) in the game. Mouse positions
  // are already in window units, so (30, 40) only loses the 10 units and becomes (30, 30).
  if (normalized) return {x * 200, y * 100 - 10};
  return {x, y - 10};
}

// The default device is an ordinary touch device. Pass SDL_MOUSE_TOUCHID to build the touch copy
// that SDL makes of a mouse event.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The default mouse id 0 stands for a real mouse here, as opposed to SDL_TOUCH_MOUSEID, which
// marks a mouse event made from a touch.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// A repeat other than 0 marks the key-down as auto-repeat rather than a new press.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// One translator sees all events of a test, because fingers and buttons held by earlier events
// decide what later ones mean. The same signals object is passed each time as well.
struct Fed {
  LineSink sink;
  WindowSignals signals;
  SdlInputTranslator translator;
  void operator()(const SDL_Event& e) { translator.Feed(&e, ToGame, sink, signals); }
};

TEST(SdlInputTest, FingersGetSmallNumbersAndGamePixels) {
  Fed f;
  f(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
  f(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  f(Finger(SDL_FINGERMOTION, 9001, 0.75f, 0.5f));
  f(Finger(SDL_FINGERUP, 9001, 0.75f, 0.5f));
  f(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));  // takes the freed number 0
  f(Finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f));  // never pressed: ignored
  f(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // a mouse copy: ignored
  // The ids 9001 and 77 become 0 and 1 by order of press. Lifting 9001 frees 0, which id 5 then
  // takes, at (0.1 * 200, 0.1 * 100 - 10) = (20, 0).
  EXPECT_EQ(f.sink.lines, (std::vector<std::string>{"touch-down 0 (100,40)", "touch-down 1 (50,40)",
                                                   "touch-move 0 (150,40)", "touch-up 0 (150,40)",
                                                   "touch-down 0 (20,0)"}));
}

TEST(SdlInputTest, MouseButtonsOnceEachAndTouchCopiesDropped) {
  Fed f;
  f(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40));
  f(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40));  // repeated down: no second press
  f(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID));
  f(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 41));
  f(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 31, 41));  // no binding for extra buttons
  EXPECT_EQ(f.sink.lines, (std::vector<std::string>{"mouse-down 0 (30,30)", "mouse-up 0 (31,31)"}));
}

TEST(SdlInputTest, FocusLossAndMinimisingReleaseWhatIsHeld) {
  Fed f;
  f(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40));
  f(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  f(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  // Touches are released before mouse buttons, each at the place where it was last seen, since the
  // window event brings no position.
  EXPECT_EQ(f.sink.lines, (std::vector<std::string>{"mouse-down 1 (30,30)", "touch-down 0 (100,40)",
                                                   "touch-up 0 (100,40)", "mouse-up 1 (30,30)"}));
  // Clears only the text. The translator keeps its state, which is what the next events test.
  f.sink.lines.clear();
  f(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));  // the late release of a lifted finger is dropped
  f(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
  f(Window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(f.signals.minimised);
  // Finger 4 gets number 0 again, so losing the focus also freed the number of the finger held
  // then.
  EXPECT_EQ(f.sink.lines, (std::vector<std::string>{"touch-down 0 (100,40)", "touch-up 0 (100,40)"}));
  f(Window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(f.signals.restored);
  EXPECT_TRUE(f.signals.layoutChanged);
}

TEST(SdlInputTest, KeysQuitAndTheDebugToggle) {
  Fed f;
  f(Key(SDL_KEYDOWN, SDLK_F1));
  f(Key(SDL_KEYDOWN, SDLK_F1, 1));  // auto-repeat
  f(Key(SDL_KEYUP, SDLK_F1));
  f(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_TRUE(f.signals.toggleDebugDraw);
  // F1 raises the debug signal and is still passed on as a key. The repeated key-down adds no
  // line.
  EXPECT_EQ(f.sink.lines, (std::vector<std::string>{"key-down F1", "key-up F1", "key-down Escape"}));
  // Escape is an ordinary key here. Only SDL_QUIT below raises the quit signal.
  EXPECT_FALSE(f.signals.quit);
  SDL_Event q{};
  q.type = SDL_QUIT;
  f(q);
  EXPECT_TRUE(f.signals.quit);
}

class SdlFeed : public testing::InputTest {
 protected:
  void SetUp() override {
    // The base class must be set up first, as the lines below use its actions and its log.
    InputTest::SetUp();
    log.Watch(Action("InputCheck/InputCheckTouchPress"), false);
    log.Watch(Action("UI Controls/Left Click"), false);
    Action("InputCheck/InputCheckTouchPress").Enable();
    Action("UI Controls/Left Click").Enable();
  }
  // The app's own path: SDL event -> translator -> input system.
  void Feed(const SDL_Event& e) {
    // The sink and the signals are made anew for each event. Whatever must last between events,
    // such as held fingers, lives in the translator and the input system.
    eng::InputSystemSink sink(input);
    eng::WindowSignals signals;
    translator.Feed(&e, toGame, sink, signals);
  }
  eng::SdlInputTranslator translator;
  static SDL_Event FeedFinger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event FeedButton(Uint32 type, Uint32 which, int x, int y) {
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
    // Touch (0.5, 0.5) and window pixel (1000, 500) both give (500, 250), so an event and its
    // synthetic copy can be placed on the same point.
    return normalized ? Vec2{x * 1000, y * 500} : Vec2{x / 2, y / 2};
  };
};

TEST_F(SdlFeed, TouchWithSyntheticMouseCopyArrivesOnce) {
  const SDL_TouchID dev = 7;  // not device 0
  Feed(FeedFinger(SDL_FINGERDOWN, dev, 3, 0.5f, 0.5f));
  Feed(Motion(SDL_TOUCH_MOUSEID, 1000, 500));
  Feed(FeedButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 1000, 500));
  Frame();
  // Each action performs once for the press. A copy that got through as a mouse press would be a
  // second source for the same actions.
  EXPECT_EQ(log.Take(), "InputCheckTouchPress:started InputCheckTouchPress:performed Left Click:performed");
  EXPECT_EQ(input->pointerPosition(), (Vec2{500, 250}));
  // The position can't tell the touch from its copy, as both land on one point. The untouched
  // mouse button shows that the copy was dropped.
  EXPECT_EQ(input->devices().Find("<Mouse>/leftButton")->value.x, 0);

  Feed(FeedFinger(SDL_FINGERUP, dev, 3, 0.5f, 0.5f));
  Feed(FeedButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 1000, 500));
  Frame();
  // Left Click performs on the release as well as on the press, so this entry is expected and does
  // not come from the copy.
  EXPECT_EQ(log.Take(), "InputCheckTouchPress:canceled Left Click:performed");
}

TEST_F(SdlFeed, ClickWithSyntheticTouchCopyArrivesOnce) {
  Feed(FeedButton(SDL_MOUSEBUTTONDOWN, 0, 200, 100));
  Feed(FeedFinger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));
  Frame();
  EXPECT_EQ(log.Take(), "InputCheckTouchPress:started InputCheckTouchPress:performed Left Click:performed");
  EXPECT_EQ(input->pointerPosition(), (Vec2{100, 50}));
  // The copy at (0.1, 0.1) also maps to (100, 50), so the position check alone would not notice
  // it. The touch count does.
  EXPECT_EQ(input->devices().touchCount(), 0);
  Feed(FeedButton(SDL_MOUSEBUTTONUP, 0, 200, 100));
  Feed(FeedFinger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));
  Frame();
  EXPECT_EQ(log.Take(), "InputCheckTouchPress:canceled Left Click:performed");
}

TEST_F(SdlFeed, SameFingerIdOnTwoTouchDevicesIsTwoTouches) {
  // Finger ids are unique only within one touch device, so the device must be part of what
  // identifies a touch. Lifting the finger on device 1 must leave the one on device 2 down.
  Feed(FeedFinger(SDL_FINGERDOWN, 1, 0, 0.1f, 0.1f));
  Feed(FeedFinger(SDL_FINGERDOWN, 2, 0, 0.9f, 0.9f));
  Frame();
  EXPECT_EQ(input->devices().touchCount(), 2);
  Feed(FeedFinger(SDL_FINGERUP, 1, 0, 0.1f, 0.1f));
  Frame();
  EXPECT_EQ(input->devices().touchCount(), 1);
}

TEST_F(SdlFeed, KeysAndControllerButtonsReachSubmitAndCancel) {
  testing::CallbackLog ui;
  ui.Watch(Action("UI Controls/Submit"));
  ui.Watch(Action("UI Controls/Cancel"));
  // Enables the whole map, since the fixture turns on only Left Click from it.
  asset->FindActionMap("UI Controls").Enable();
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_RETURN;
  Feed(k);
  k.key.repeat = 1;
  Feed(k);  // auto-repeat is not a new press
  k.type = SDL_KEYDOWN;
  // The event is reused, so the repeat mark must be cleared or Escape would look like auto-repeat
  // too.
  k.key.repeat = 0;
  k.key.keysym.sym = SDLK_ESCAPE;
  Feed(k);
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Feed(pad);
  Frame();
  // The entries follow the order of feeding: Return, Escape, then the controller's A button.
  // Return was never released, yet the controller still gives a second Submit.
  EXPECT_EQ(ui.Take(), "Submit:performed(1) Cancel:performed(1) Submit:performed(1)");
}

}  // namespace
}  // namespace eng
