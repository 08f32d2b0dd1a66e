#pragma once
// The harness world with the interface systems and a 1920x1080 game area (one canvas unit per pixel).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_render_system.h"
#include "support/world_harness.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Camera::SetScreenSize(1920, 1080);
    events_ = world_.GetSystem<eng::UiEventSystem>();
  }
  void TearDown() override { eng::Camera::SetScreenSize(1280, 720); }
  // Objects inside a canvas named "Canvas".
  void Load(const std::string& children, const std::string& canvasFields = "") {
    world_.LoadSceneFromText("T",
                             R"({"objects": [{"name": "Canvas", "behaviours": [{"type": "Canvas")" + canvasFields +
                                 R"(}], "children": [)" + children + "]}]}",
                             eng::LoadSceneMode::Single);
  }
  // An element with a rect transform and extra behaviours, centred at (x, y) from the canvas centre.
  static std::string El(const std::string& name, float x, float y, float w, float h, const std::string& behaviours,
                        const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "behaviours": [{"type": "RectTransform", "anchoredPosition": [)" +
           std::to_string(x) + "," + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + "," +
           std::to_string(h) + "]}" + (behaviours.empty() ? "" : ",") + behaviours + R"(], "children": [)" + children +
           "]}";
  }
  template <class T>
  T* Get(const std::string& path) {
    eng::Object* o = world_.FindObject(path);
    return o ? o->GetBehaviour<T>() : nullptr;
  }
  // Screen pixel of a canvas point given from the canvas centre (y up).
  static eng::Vec2 Screen(float x, float y) { return {960 + x, 540 - y}; }

  beehive_test::TestWorld harness_{beehive_test::kUi};
  eng::World& world_ = harness_.world();
  eng::UiEventSystem* events_ = nullptr;
};
