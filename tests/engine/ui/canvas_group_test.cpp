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
  for (Case c : {Case{"Canvas/Panel", 0.5f}, Case{"Canvas/Panel/Inner", 0.25f}, Case{"Canvas/Panel/Inner/Leaf", 0.25f},
                 Case{"Canvas/Panel/Inner/Loner", 0.8f}, Case{"Canvas/Panel/Off", 0.05f}})
    EXPECT_FLOAT_EQ(eng::CanvasGroup::EffectOn(*world_.FindObject(c.path)).alpha, c.alpha) << c.path;
  Get<eng::CanvasGroup>("Canvas/Panel")->SetEnabled(false);  // a disabled group does nothing
  EXPECT_FLOAT_EQ(eng::CanvasGroup::EffectOn(*world_.FindObject("Canvas/Panel/Inner/Leaf")).alpha, 0.5f);
}

TEST_F(CanvasGroups, FadedGroupDrawsItsChildrenTranslucent) {
  OffscreenTarget target(192, 108);
  auto* rs = world_.AddSystem<eng::RenderSystem>();
  rs->SetTarget(target.renderer(), 192, 108);  // a tenth of the reference size: scale 0.1
  Load(El("Fade", 0, 0, 1920, 1080, R"({"type": "CanvasGroup", "alpha": 0.5})",
          El("White", 0, 0, 600, 600, R"({"type": "Image", "color": "#ffffff"})")));
  world_.Step(0.02f);  // no camera: the world area is black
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
  Get<eng::CanvasGroup>("Canvas/Group")->interactable = true;
  world_.Step(0.02f);
  events_->PointerDown(Screen(0, 0));
  events_->PointerUp(Screen(0, 0));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
