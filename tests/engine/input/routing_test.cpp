// One press reaching every enabled map, event order, the UI interceptor, initial state checks, fingers.
#include "support/action_log.h"

namespace eng::testing {
namespace {

using Routing = InputTest;

TEST_F(Routing, EveryEnabledMapSeesEachPressOnceInArrivalOrder) {
  // The Companion action is watched but its map is not enabled below, so its absence from the log
  // shows that a disabled map hears nothing.
  for (const char* a : {"InputCheck/InputCheckTouchPress", "Hero/TouchPress", "Companion/CompanionTouchPress",
                        "Interactives/InteractivesTouchPress"})
    log.Watch(Action(a), false);
  asset->FindActionMap("InputCheck").Enable();
  asset->FindActionMap("Hero").Enable();
  asset->FindActionMap("Interactives").Enable();
  // Press and release are queued in the same frame. Both must still arrive, and every map gets the
  // press before any map gets the release.
  input->MouseButton(1, true, {1, 1});
  input->MouseButton(1, false, {1, 1});
  Frame();
  EXPECT_EQ(log.Take(),
            "InputCheckTouchPress:started InputCheckTouchPress:performed TouchPress:started TouchPress:performed "
            "InteractivesTouchPress:started InteractivesTouchPress:performed "
            "InputCheckTouchPress:canceled TouchPress:canceled InteractivesTouchPress:canceled");
}

// Both presses are handled in one frame, so the position must be the one that held when each press
// was dispatched. If the position were brought up to date for the whole frame first, the first
// entry would read (7,9) instead of (40,60).
TEST_F(Routing, PressCallbackReadsThePositionOfThatPress) {
  InputAction& press = Action("InputCheck/InputCheckTouchPress");
  InputAction& pos = Action("InputCheck/InputCheckTouchPosition");
  std::vector<Vec2> seen;
  press.started.Subscribe([&](const CallbackContext&) { seen.push_back(pos.ReadValue<Vec2>()); });
  asset->FindActionMap("InputCheck").Enable();
  input->TouchDown(4, {40, 60});
  input->TouchUp(4, {40, 60});
  input->MouseButton(1, true, {7, 9});
  Frame();
  EXPECT_EQ(seen, (std::vector<Vec2>{{40, 60}, {7, 9}}));
}

TEST_F(Routing, ClaimedPressNeverReachesTheMaps) {
  log.Watch(Action("Hero/TouchPress"), false);
  asset->FindActionMap("Hero").Enable();
  std::vector<std::string> seenByUi, observed;
  // Only the down is answered with true, yet the claim holds for the whole touch: the move to x =
  // 150 and the lift there also stay away from the maps.
  input->SetPointerInterceptor([&](const PointerEvent& e) {
    seenByUi.push_back(std::to_string(e.phase));
    return e.phase == PointerEvent::Down && e.screen.x < 100;  // a button on the left
  });
  input->onPointerEvent.Subscribe([&](const PointerEvent& e) { observed.push_back(std::to_string(e.phase)); });
  input->TouchDown(1, {50, 50});
  input->TouchMove(1, {150, 50});
  input->TouchUp(1, {150, 50});
  Frame();
  EXPECT_EQ(log.Take(), "");
  EXPECT_EQ(seenByUi, (std::vector<std::string>{"0", "1", "2"}));
  // Observers of onPointerEvent hear claimed events too.
  EXPECT_EQ(observed, seenByUi);
  // The Hero map is enabled, so a move that leaked past the claim would show here as a position
  // other than zero.
  EXPECT_EQ(Action("Hero/TouchPosition").ReadValue<Vec2>(), (Vec2{}));
  // A new touch is judged anew; at x = 300 the interceptor lets it through.
  input->TouchDown(2, {300, 50});
  Frame();
  EXPECT_EQ(log.Take(), "TouchPress:started TouchPress:performed");
}

TEST_F(Routing, InitialStateCheckPicksUpAHeldControl) {
  InputAction& pos = Action("Hero/TouchPosition");
  InputAction& press = Action("Hero/TouchPress");  // no initial check
  log.Watch(pos);
  log.Watch(press, false);
  input->TouchDown(1, {12, 34});
  Frame();
  pos.Enable();
  press.Enable();
  // Enable itself calls nothing back. The check of the held control happens in the next frame, and
  // only for the position action; the press action stays silent although the finger is down.
  EXPECT_EQ(log.Take(), "");
  Frame();
  EXPECT_EQ(log.Take(), "TouchPosition:started(12,34) TouchPosition:performed(12,34)");
}

TEST_F(Routing, SecondFingerIsNotPrimaryButIsAnyTouch) {
  InputAction& press = Action("Hero/TouchPress");
  InputAction& pos = Action("Hero/TouchPosition");
  InputAction& point = Action("UI Controls/Point");
  log.Watch(press, false);
  log.Watch(point);
  press.Enable();
  pos.Enable();
  point.Enable();
  input->TouchDown(1, {10, 10});
  Frame();
  // Drops the callbacks of the first finger's press, so that the next log holds only what the
  // second finger causes.
  log.Take();
  input->TouchDown(2, {80, 80});
  input->TouchUp(1, {10, 10});
  input->TouchMove(2, {90, 90});
  Frame();
  EXPECT_EQ(log.Take(), "Point:performed(80,80) Point:performed(90,90)");
  EXPECT_EQ(pos.ReadValue<Vec2>(), (Vec2{10, 10}));  // the primary touch ended where it was lifted
  // The press action is held by either finger: lifting the first one does not cancel it, and the
  // second one going down does not start it again. It ends only when the last finger lifts.
  EXPECT_TRUE(press.IsPressed());
  input->TouchUp(2, {90, 90});
  Frame();
  EXPECT_EQ(log.Take(), "TouchPress:canceled");
}

TEST_F(Routing, CanceledTouchEndsThePressWhereTheFingerWas) {
  InputAction& press = Action("Hero/TouchPress");
  InputAction& pos = Action("Hero/TouchPosition");
  log.Watch(press, false);
  press.Enable();
  pos.Enable();
  input->TouchDown(9, {20, 30});
  input->TouchMove(9, {25, 35});
  // The cancel call brings no position, so the action keeps the last one reported, the move to
  // (25,35), and the touch is removed from the device.
  input->TouchCancel(9);
  Frame();
  EXPECT_EQ(log.Take(), "TouchPress:started TouchPress:performed TouchPress:canceled");
  EXPECT_EQ(pos.ReadValue<Vec2>(), (Vec2{25, 35}));
  EXPECT_EQ(input->devices().touchCount(), 0);
}

}  // namespace
}  // namespace eng::testing
