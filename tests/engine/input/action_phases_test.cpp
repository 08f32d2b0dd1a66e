// Phases of each action type, fed through the device calls and world frames.
#include <functional>

#include "support/action_log.h"

namespace eng::testing {
namespace {

// One row of the table. Entry i of steps and entry i of expected belong together, and an empty
// expected string claims that the action called nothing back in that frame.
struct PhaseCase {
  const char* label;
  const char* action;  // "Map/Action"
  // Each step queues device events; a frame runs after each.
  std::vector<std::function<void(InputSystem&)>> steps;
  std::vector<std::string> expected;  // callback log after each frame
};

class ActionPhases : public InputTest, public ::testing::WithParamInterface<PhaseCase> {};

// The action is watched and enabled before the first step, so the log holds every callback from
// the first frame on. Each step only queues events on the input system; the callbacks come while
// Frame runs, which is why the log is read after it.
TEST_P(ActionPhases, FollowDeviceEvents) {
  const PhaseCase& c = GetParam();
  InputAction& a = Action(c.action);
  log.Watch(a);
  a.Enable();
  // A row with unequal lists has to stop here, because the loop would index expected past its end.
  ASSERT_EQ(c.steps.size(), c.expected.size());
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    c.steps[i](*input);
    Frame();
    // Take also empties the log, so each expected string holds the callbacks of its own frame and
    // none from earlier steps.
    EXPECT_EQ(log.Take(), c.expected[i]) << c.label << " step " << i;
  }
}

using S = std::function<void(InputSystem&)>;
// The step runs long after this call has returned, so the lambda copies the coordinates and the id
// instead of referring to the parameters. The shared default id makes a down, a move and an up in
// one row the same finger.
S TouchDown(float x, float y, long long id = 11) { return [=](InputSystem& s) { s.TouchDown(id, {x, y}); }; }
S TouchMove(float x, float y, long long id = 11) { return [=](InputSystem& s) { s.TouchMove(id, {x, y}); }; }
S TouchUp(float x, float y, long long id = 11) { return [=](InputSystem& s) { s.TouchUp(id, {x, y}); }; }
S MouseMove(float x, float y) { return [=](InputSystem& s) { s.MouseMove({x, y}); }; }
// A button event carries its own position, so a press needs no MouseMove before it.
S MouseDown(float x, float y) { return [=](InputSystem& s) { s.MouseButton(1, true, {x, y}); }; }
S MouseUp(float x, float y) { return [=](InputSystem& s) { s.MouseButton(1, false, {x, y}); }; }
S KeyPress(const char* k, bool down) { return [=](InputSystem& s) { s.Key(k, down); }; }
S Pad(const char* b, bool down) { return [=](InputSystem& s) { s.GamepadButton(b, down); }; }
// Queues nothing but still gets its frame, which shows what an action does while the devices are
// still: a hover delta falls back to zero, and a held drag stays silent.
S Nothing() { return [](InputSystem&) {}; }

const char* kDrag = "Interactives/InteractivesDragAndMove";

// The rows show three patterns. Button and value actions give started and performed together on
// the first actuation; a button is then silent until canceled on release, while a value performs
// on each change. Pass-through actions give only performed, also with 0 on release, and a second
// control pressed while the first is held performs again. In the drag rows a held press reports 1,
// and moves report the difference from the last position: from (120,100) to (130,100) is (10,0).
// The very first mouse position has nothing to differ from and stays silent.
INSTANTIATE_TEST_SUITE_P(
    Types, ActionPhases,
    ::testing::Values(
        PhaseCase{"button by touch", "Hero/TouchPress",
                  {TouchDown(10, 20), TouchMove(15, 20), TouchUp(15, 20)},
                  {"TouchPress:started(1) TouchPress:performed(1)", "", "TouchPress:canceled(0)"}},
        PhaseCase{"button by mouse", "Hero/TouchPress",
                  {MouseMove(5, 5), MouseDown(5, 5), MouseUp(5, 5)},
                  {"", "TouchPress:started(1) TouchPress:performed(1)", "TouchPress:canceled(0)"}},
        PhaseCase{"value position by touch", "Hero/TouchPosition",
                  {TouchDown(10, 20), TouchMove(30, 40), TouchUp(30, 40)},
                  {"TouchPosition:started(10,20) TouchPosition:performed(10,20)", "TouchPosition:performed(30,40)", ""}},
        PhaseCase{"value position by mouse", "InputCheck/InputCheckTouchPosition",
                  {MouseMove(3, 4), MouseMove(6, 8)},
                  {"InputCheckTouchPosition:started(3,4) InputCheckTouchPosition:performed(3,4)",
                   "InputCheckTouchPosition:performed(6,8)"}},
        PhaseCase{"pass-through click", "UI Controls/Left Click",
                  {MouseDown(1, 1), MouseUp(1, 1), TouchDown(2, 2), TouchUp(2, 2)},
                  {"Left Click:performed(1)", "Left Click:performed(0)", "Left Click:performed(1)",
                   "Left Click:performed(0)"}},
        PhaseCase{"pass-through submit and cancel", "UI Controls/Submit",
                  {KeyPress("Return", true), KeyPress("Return", false), KeyPress("Space", true), Pad("South", true),
                   KeyPress("Escape", true)},
                  {"Submit:performed(1)", "Submit:performed(0)", "Submit:performed(1)", "Submit:performed(1)", ""}},
        PhaseCase{"drag by mouse", kDrag,
                  {MouseMove(100, 100), MouseMove(120, 100), Nothing(), MouseDown(120, 100), MouseMove(130, 100),
                   MouseMove(130, 130), Nothing(), MouseUp(130, 130)},
                  // Hovering actuates the delta for one frame; the held button keeps the drag over still frames.
                  {"", "InteractivesDragAndMove:started(20,0) InteractivesDragAndMove:performed(20,0)",
                   "InteractivesDragAndMove:canceled(0,0)",
                   "InteractivesDragAndMove:started(1) InteractivesDragAndMove:performed(1)",
                   "InteractivesDragAndMove:performed(10,0)", "InteractivesDragAndMove:performed(0,30)", "",
                   "InteractivesDragAndMove:canceled(0)"}},
        PhaseCase{"drag by touch", kDrag,
                  {TouchDown(50, 50), TouchMove(60, 55), Nothing(), TouchMove(60, 65), TouchUp(60, 65)},
                  {"InteractivesDragAndMove:started(1) InteractivesDragAndMove:performed(1)",
                   "InteractivesDragAndMove:performed(10,5)", "", "InteractivesDragAndMove:performed(0,10)",
                   "InteractivesDragAndMove:canceled(0)"}}),
    [](const ::testing::TestParamInfo<PhaseCase>& i) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name and needs each
      // name to be unique, so two labels must not differ in punctuation alone. "pass-through
      // click" becomes "pass_through_click".
      std::string n = i.param.label;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
}  // namespace eng::testing
