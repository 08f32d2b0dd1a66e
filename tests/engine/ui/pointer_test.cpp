/*
 * Drives presses, moves and touches through the interface and checks who receives them: the
 * topmost graphic, then the button or toggle it belongs to, and the game world when no control is
 * hit. Most tests call the event system directly with screen points computed from the canvas
 * centre; the last one sends touches through the input system, to which the event system attaches
 * itself during a step. Clicks and value changes are observed through subscriptions.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace {

class Pointer : public UiTest {};

TEST_F(Pointer, HitTestPicksTheTopmostGraphic) {
  Load(El("Back", 0, 0, 400, 400, R"({"type": "Image"})") + "," + El("Front", 100, 0, 200, 200, R"({"type": "Image"})") +
       "," + El("Ghost", -100, 0, 200, 200, R"({"type": "Image", "raycastTarget": false})") + "," +
       El("Tiny", 150, 150, 20, 20, R"({"type": "Image"}, {"type": "CanvasGroup", "blocksRaycasts": false})"));
  struct Case {
    float x, y;
    const char* expected;  // nullptr: nothing
  };
  // Back spans x -200 to 200 and Front 0 to 200, so at 100 both are hit and the later sibling
  // wins. At -100 Ghost lies on top but is no raycast target. At (150, 150) Tiny's group lets rays
  // through and Front ends at y = 100, which leaves Back.
  for (Case c : {Case{100, 0, "Front"}, Case{-100, 0, "Back"}, Case{150, 150, "Back"}, Case{180, 0, "Front"},
                 Case{-250, 0, nullptr}}) {
    eng::Graphic* g = events_->RaycastGraphic(Screen(c.x, c.y));
    // Both sides are turned into text, so a miss compares as "nothing" instead of dereferencing
    // null.
    EXPECT_EQ(g ? g->object().name : std::string("nothing"), c.expected ? c.expected : "nothing") << c.x << "," << c.y;
  }
}

TEST_F(Pointer, HigherCanvasIsHitFirstAndScaleMoves) {
  // Top is listed first, so by listing order alone B would cover A; the sorting order of 5 has to
  // decide.
  world_.LoadSceneFromText("T", R"({"objects": [
    {"name": "Top", "behaviours": [{"type": "Canvas", "sortingOrder": 5}], "children": [
      {"name": "A", "behaviours": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}]}]},
    {"name": "Low", "behaviours": [{"type": "Canvas"}], "children": [
      {"name": "B", "scale": [3, 3], "behaviours": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}]}]}]})",
                           eng::LoadSceneMode::Single);
  EXPECT_EQ(events_->RaycastGraphic(Screen(0, 0))->object().name, "A");
  // B is scaled three times about its pivot: 120 px from the centre is inside it, outside A.
  EXPECT_EQ(events_->RaycastGraphic(Screen(120, 0))->object().name, "B");
  // Three times 100 reaches 150 from the centre, so 160 misses both elements.
  EXPECT_EQ(events_->RaycastGraphic(Screen(160, 0)), nullptr);
}

TEST_F(Pointer, ClickNeedsPressAndReleaseOverTheButton) {
  Load(El("Btn", 0, 0, 200, 100, R"({"type": "Image"}, {"type": "Button"})"));
  auto* btn = Get<eng::Button>("Canvas/Btn");
  auto* img = Get<eng::Image>("Canvas/Btn");
  int clicks = 0;
  btn->onClick.Subscribe([&] { ++clicks; });
  EXPECT_TRUE(events_->PointerDown(Screen(10, 10)));
  EXPECT_EQ(btn->state(), eng::Selectable::State::Pressed);
  EXPECT_EQ(img->stateTint, btn->pressedColor);
  events_->PointerMove(Screen(500, 0));  // slides off: shown released
  // The test requires just that the pressed look is gone, leaving open which state replaces it.
  EXPECT_NE(btn->state(), eng::Selectable::State::Pressed);
  events_->PointerUp(Screen(500, 0));
  EXPECT_EQ(clicks, 0);
  // Near the corner of the button, whose edges are at -100 and 50. The press that slid off before
  // must not spoil this one.
  EXPECT_TRUE(events_->PointerDown(Screen(-90, 40)));
  events_->PointerUp(Screen(-90, 40));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(events_->PointerDown(Screen(300, 0)));  // not on a control
}

TEST_F(Pointer, MouseHoverShowsTheHighlightedLook) {
  Load(El("Btn", 0, 0, 200, 100, R"({"type": "Image"}, {"type": "Button"})"));
  auto* btn = Get<eng::Button>("Canvas/Btn");
  // No press comes before these moves, so the look follows from the pointer position alone.
  events_->PointerMove(Screen(0, 0));
  EXPECT_EQ(btn->state(), eng::Selectable::State::Highlighted);
  events_->PointerMove(Screen(400, 0));
  EXPECT_EQ(btn->state(), eng::Selectable::State::Normal);
}

TEST_F(Pointer, ToggleFlipsAndReports) {
  // The check image lies over the centre but takes no raycasts, so the presses below land on the
  // toggle's own image. With checkGraphic the image component is switched on and off, not its
  // object.
  Load(El("Tg", 0, 0, 100, 100, R"({"type": "Image"}, {"type": "Toggle", "isOn": false, "checkGraphic": "Canvas/Tg/Check"})",
          El("Check", 0, 0, 60, 60, R"({"type": "Image", "raycastTarget": false})")));
  auto* tg = Get<eng::Toggle>("Canvas/Tg");
  auto* check = Get<eng::Image>("Canvas/Tg/Check");
  EXPECT_FALSE(check->enabled());
  std::vector<bool> seen;
  tg->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
  for (int i = 0; i < 2; ++i) {
    events_->PointerDown(Screen(0, 0));
    events_->PointerUp(Screen(0, 0));
  }
  // Starting from off, the first click reports true and the second false, once each.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  tg->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check->enabled());
  // The silent setter still updates the check image, but adds no third entry.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Pointer, AToggleShowsItsCheckObjectWithEverythingBelowIt) {
  // Knob is a raycast target and the topmost graphic at the centre, so the press lands on it and
  // still has to flip the toggle two levels up.
  Load(El("Tg", 0, 0, 100, 100, R"({"type": "Image"}, {"type": "Toggle", "isOn": true, "checkObject": "Canvas/Tg/On"})",
          El("On", 0, 0, 60, 60, R"({"type": "Image", "raycastTarget": false})", El("Knob", 0, 0, 20, 20, R"({"type": "Image"})"))));
  eng::Object* on = world_.FindObject("Canvas/Tg/On");
  ASSERT_NE(on, nullptr);
  EXPECT_TRUE(on->activeSelf());
  events_->PointerDown(Screen(0, 0));
  events_->PointerUp(Screen(0, 0));
  EXPECT_FALSE(on->activeSelf()) << "off: the knob goes with its container";
  // Knob is hidden through its parent, which is why the state in the hierarchy is asked for here.
  EXPECT_FALSE(world_.FindObject("Canvas/Tg/On/Knob")->activeInHierarchy());
  Get<eng::Toggle>("Canvas/Tg")->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(on->activeSelf());
}

TEST_F(Pointer, SceneBoundActionsRunOnClick) {
  std::string got;
  eng::UiActions::Register("Test.Say", [&](eng::Object& target, const std::string& arg) { got = target.name + ":" + arg; });
  Load(El("Btn", 0, 0, 200, 100,
          R"({"type": "Image"}, {"type": "Button", "onClickActions": [{"target": "Canvas", "action": "Test.Say", "argument": "hi"},
                                                                   {"target": "Canvas", "action": "Test.Unknown"}]})"));
  // Capturing starts after the load, so the warning about the unknown action must come from the
  // click itself.
  eng::log::Capture cap;
  events_->PointerDown(Screen(0, 0));
  events_->PointerUp(Screen(0, 0));
  EXPECT_EQ(got, "Canvas:hi");
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning, "Test.Unknown"));
}

TEST_F(Pointer, PressOnAButtonDoesNotReachTheWorld) {
  auto* input = world_.AddSystem<eng::InputSystem>();
  world_.Step(0.02f);  // the event system hooks itself to the input system
  Load(El("Btn", 0, 0, 200, 100, R"({"type": "Image"}, {"type": "Button"})"));
  auto* btn = Get<eng::Button>("Canvas/Btn");
  int clicks = 0;
  btn->onClick.Subscribe([&] { ++clicks; });

  // Touches are followed by a flush before their effect is read. Here the interface takes the
  // press first, and the devices never show a primary touch.
  input->TouchDown(1, Screen(0, 0));
  input->Flush();
  EXPECT_FALSE(input->devices().HasPrimaryTouch());  // the world saw nothing
  // The release also travels through the input system, and it must still complete the click begun
  // by the claimed touch.
  input->TouchUp(1, Screen(0, 0));
  input->Flush();
  EXPECT_EQ(clicks, 1);

  // The button ends 100 units from the centre, so this touch passes through to the devices and
  // adds no click.
  input->TouchDown(2, Screen(600, 0));  // beside the button: the world's
  input->Flush();
  EXPECT_TRUE(input->devices().HasPrimaryTouch());
  input->TouchUp(2, Screen(600, 0));
  input->Flush();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
