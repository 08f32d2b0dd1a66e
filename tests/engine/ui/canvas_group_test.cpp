/*
 * Checks what a canvas group passes down to the elements below it: the multiplied alpha and the
 * resulting pixels, and whether buttons under it answer presses and show their disabled look. Each
 * test loads a small scene as text through the fixture, then changes group fields in place. Button
 * states and pixels are read after the world has stepped, while the alpha query is asked directly,
 * with no step in between.
 */
#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "../render/offscreen_target.h"
#include "ui_fixture.h"

namespace {

class CanvasGroups : public UiTest {};

TEST_F(CanvasGroups, AlphaMultipliesDownTheTree) {
  Load(El("Panel", 0, 0, 400, 400, R"({"type": "CanvasGroup", "alpha": 0.5})",
          El("Inner", 0, 0, 200, 200, R"({"type": "CanvasGroup", "alpha": 0.5})",
             El("Leaf", 0, 0, 50, 50, R"({"type": "Image"})") + "," +
                 El("Loner", 0, 0, 50, 50, R"({"type": "CanvasGroup", "alpha": 0.8, "ignoreParentGroups": true})")) +
              "," + El("Off", 0, 0, 10, 10, R"({"type": "CanvasGroup", "alpha": 0.1})")));
  struct Case {
    const char* path;
    float alpha;
  };
  // Inner gives 0.5 * 0.5 = 0.25, and Leaf, having no group of its own, takes that value
  // unchanged. Loner ignores its parents and keeps 0.8, while its sibling branch Off multiplies
  // with Panel: 0.5 * 0.1 = 0.05.
  for (Case c : {Case{"Canvas/Panel", 0.5f}, Case{"Canvas/Panel/Inner", 0.25f}, Case{"Canvas/Panel/Inner/Leaf", 0.25f},
                 Case{"Canvas/Panel/Inner/Loner", 0.8f}, Case{"Canvas/Panel/Off", 0.05f}})
    EXPECT_FLOAT_EQ(eng::CanvasGroup::EffectOn(*world_.FindObject(c.path)).alpha, c.alpha) << c.path;
  Get<eng::CanvasGroup>("Canvas/Panel")->SetEnabled(false);  // a disabled group does nothing
  // With Panel out of the product, Inner's own 0.5 is what remains, so Leaf goes from 0.25 to 0.5
  // without a step.
  EXPECT_FLOAT_EQ(eng::CanvasGroup::EffectOn(*world_.FindObject("Canvas/Panel/Inner/Leaf")).alpha, 0.5f);
}

TEST_F(CanvasGroups, FadedGroupDrawsItsChildrenTranslucent) {
  OffscreenTarget target(192, 108);
  auto* rs = world_.AddSystem<eng::RenderSystem>();
  rs->SetTarget(target.renderer(), 192, 108);  // a tenth of the reference size: scale 0.1
  Load(El("Fade", 0, 0, 1920, 1080, R"({"type": "CanvasGroup", "alpha": 0.5})",
          El("White", 0, 0, 600, 600, R"({"type": "Image", "color": "#ffffff"})")));
  world_.Step(0.02f);  // no camera: the world area is black
  // The 600-unit square becomes 60 pixels wide around (96, 54), so (5, 5) lies well outside it.
  // White at half alpha over black gives 255 * 0.5 = 127.5, hence 128 with a small tolerance.
  Rgba c = target.At(96, 54);
  EXPECT_NEAR(c.r, 128, 3);
  EXPECT_TRUE(Near(target.At(5, 5), {0, 0, 0, 255}));
  Get<eng::CanvasGroup>("Canvas/Fade")->alpha = 1;
  world_.Step(0.02f);
  EXPECT_NEAR(target.At(96, 54).r, 255, 2);
}

TEST_F(CanvasGroups, NonInteractableGroupDisablesItsButtons) {
  Load(El("Group", 0, 0, 800, 800, R"({"type": "CanvasGroup", "interactable": false})",
          El("Btn", 0, 0, 200, 100, R"({"type": "Image"}, {"type": "Button"})")));
  auto* btn = Get<eng::Button>("Canvas/Group/Btn");
  int clicks = 0;
  btn->onClick.Subscribe([&] { ++clicks; });
  world_.Step(0.02f);
  EXPECT_EQ(btn->state(), eng::Selectable::State::Disabled);
  EXPECT_EQ(Get<eng::Image>("Canvas/Group/Btn")->stateTint, btn->disabledColor);
  EXPECT_TRUE(events_->PointerDown(Screen(0, 0)));  // still the interface's press
  events_->PointerUp(Screen(0, 0));
  EXPECT_EQ(clicks, 0);
  // The same press and release now counts exactly once, so the press swallowed while disabled has
  // left no click behind.
  Get<eng::CanvasGroup>("Canvas/Group")->interactable = true;
  world_.Step(0.02f);
  events_->PointerDown(Screen(0, 0));
  events_->PointerUp(Screen(0, 0));
  EXPECT_EQ(clicks, 1);
}

// The looks follow the groups between the root canvas and each control, nested canvases included,
// whichever way a control comes into view.
TEST_F(CanvasGroups, ButtonLooksFollowTheGroupsAboveThem) {
  // Two behaviours without enclosing brackets, because El pastes this text into an array after the
  // RectTransform.
  const std::string button = R"({"type": "Image"}, {"type": "Button"})";
  // One button for each route to a group: directly below it, through a nested canvas, below a
  // group that ignores its parents, and beside the group with nothing above but the canvas.
  Load(El("Off", 0, 0, 800, 800, R"({"type": "CanvasGroup", "interactable": false})",
          El("Btn1", 0, 0, 10, 10, button) + "," +
              El("Nested", 0, 0, 100, 100, R"({"type": "Canvas"})", El("Btn2", 0, 0, 10, 10, button)) + "," +
              El("Own", 0, 0, 100, 100, R"({"type": "CanvasGroup", "ignoreParentGroups": true})",
                 El("Btn3", 0, 0, 10, 10, button))) +
       "," + El("Btn4", 0, 0, 10, 10, button));
  eng::Button* b[4] = {Get<eng::Button>("Canvas/Off/Btn1"), Get<eng::Button>("Canvas/Off/Nested/Btn2"),
                       Get<eng::Button>("Canvas/Off/Own/Btn3"), Get<eng::Button>("Canvas/Btn4")};
  // The lambda below dereferences all four, so a wrong path must end the test here.
  for (eng::Button* x : b) ASSERT_NE(x, nullptr);
  using S = eng::Selectable::State;
  // Steps one frame before comparing, so each call sees the looks that follow from the changes
  // made just before it.
  auto expect = [&](const char* when, S b1, S b2, S b3, S b4) {
    world_.Step(0.02f);
    EXPECT_EQ(b[0]->state(), b1) << when;
    EXPECT_EQ(b[1]->state(), b2) << when;
    EXPECT_EQ(b[2]->state(), b3) << when;
    EXPECT_EQ(b[3]->state(), b4) << when;
  };
  expect("loaded", S::Disabled, S::Disabled, S::Normal, S::Normal);
  Get<eng::CanvasGroup>("Canvas/Off")->interactable = true;
  // Own ignores Off, so Btn3 follows Own alone and moves the opposite way to Btn1 and Btn2.
  Get<eng::CanvasGroup>("Canvas/Off/Own")->interactable = false;
  expect("groups changed", S::Normal, S::Normal, S::Disabled, S::Normal);
  // Changed while out of view: right again as soon as it is back.
  world_.FindObject("Canvas/Off")->SetActive(false);
  // Both fields go back to their loaded values while the branch is inactive. States left over from
  // the previous check would be wrong for all three buttons in it.
  Get<eng::CanvasGroup>("Canvas/Off")->interactable = false;
  Get<eng::CanvasGroup>("Canvas/Off/Own")->interactable = true;
  world_.FindObject("Canvas/Off")->SetActive(true);
  expect("shown again", S::Disabled, S::Disabled, S::Normal, S::Normal);
  // A group above the root canvas is not part of the interface's walk.
  eng::Object* holder = world_.CreateObject("Holder");
  // Btn4 is the telling one here: if the walk went on past the root canvas, this group would
  // disable it.
  holder->AddBehaviour<eng::CanvasGroup>()->interactable = false;
  world_.FindObject("Canvas")->SetParent(holder);
  expect("under a group outside the canvas", S::Disabled, S::Disabled, S::Normal, S::Normal);
}

}  // namespace
