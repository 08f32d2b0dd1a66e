/*
 * Builds small scenes from JSON text and checks the sequence in which their renderers would be
 * painted, first name at the back. Nothing is rendered: Order loads a scene, asks BuildDrawOrder
 * for the list and turns it into object names to compare. Sorting layers and graphics settings are
 * global, so the fixture sets the layers before each test and resets both afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/draw_order.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"

namespace {

class DrawOrder : public ::testing::Test {
 protected:
  // The position in this list is the layer's rank: everything in Background draws before anything
  // in Default, whatever the order numbers say.
  void SetUp() override { eng::SortingLayers::Set({"Background", "Default", "Characters", "Front"}); }
  void TearDown() override {
    eng::SortingLayers::Reset();
    eng::GraphicsSettings::Reset();
  }
  std::vector<std::string> Order(const std::string& objects) {
    // Each call loads its scene in Single mode, so a test can call Order twice on the same text
    // and compare the results under different settings.
    world_.LoadSceneFromText("T", R"({"objects": [)" + objects + "]}", eng::LoadSceneMode::Single);
    std::vector<std::string> names;
    for (eng::Renderer2D* r : eng::BuildDrawOrder(world_)) names.push_back(r->object().name);
    return names;
  }
  static std::string Sprite(const std::string& name, const std::string& layer, int order, float y = 0,
                            const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "position": [0, )" + std::to_string(y) +
           R"(], "behaviours": [{"type": "SpriteRenderer", "sortingLayerName": ")" + layer +
           R"(", "sortingOrder": )" + std::to_string(order) + R"(}], "children": [)" + children + "]}";
  }
  eng::World world_;
};

using Names = std::vector<std::string>;

// Layer beats order: bg has order 9 but comes first, front has -5 but comes last. d1 and d1b tie
// on both, so their place in the scene decides.
TEST_F(DrawOrder, LayerThenOrderThenSceneOrder) {
  EXPECT_EQ(Order(Sprite("front", "Front", -5) + "," + Sprite("bg", "Background", 9) + "," +
                  Sprite("d2", "Default", 2) + "," + Sprite("d1", "Default", 1) + "," + Sprite("d1b", "Default", 1)),
            (Names{"bg", "d1", "d1b", "d2", "front"}));
}

TEST_F(DrawOrder, InactiveAndDisabledRenderersAreLeftOut) {
  world_.LoadSceneFromText("T", "{\"objects\": [" + Sprite("a", "Default", 0) + "," + Sprite("b", "Default", 0) + "," +
                                    Sprite("c", "Default", 0) + "]}",
                           eng::LoadSceneMode::Single);
  world_.FindObject("a")->SetActive(false);
  world_.FindObject("b")->GetBehaviour<eng::SpriteRenderer>()->SetEnabled(false);
  auto list = eng::BuildDrawOrder(world_);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->object().name, "c");
}

TEST_F(DrawOrder, CustomAxisDrawsHigherSpritesFirst) {
  std::string scene = Sprite("low", "Default", 0, -2) + "," + Sprite("high", "Default", 0, 3) + "," +
                      Sprite("mid", "Default", 0, 1) + "," + Sprite("ordered", "Default", 1, 9);
  // In the default mode height plays no part, so the three sprites of order 0 stay in scene order.
  EXPECT_EQ(Order(scene), (Names{"low", "high", "mid", "ordered"}));
  eng::GraphicsSettings::SetTransparencySortMode(eng::TransparencySortMode::CustomAxis);
  // Along the y axis the heights 3, 1 and -2 give high, mid, low. The sprite at height 9 would
  // lead if its order were not 1.
  eng::GraphicsSettings::SetTransparencySortAxis({0, 1, 0});
  // Order in layer still wins over height.
  EXPECT_EQ(Order(scene), (Names{"high", "mid", "low", "ordered"}));
}

// The group takes one slot in the outer order, Default 5, between bush at 0 and tree at 7. The
// children's own layers and orders only rank them against each other, so body precedes arm.
TEST_F(DrawOrder, SortingGroupKeepsItsChildrenTogether) {
  std::string group = R"({"name": "hero", "behaviours": [{"type": "SortingGroup", "sortingOrder": 5}], "children": [)" +
                      Sprite("arm", "Front", 10) + "," + Sprite("body", "Default", -3) + "]}";
  // Without the group "arm" (Front) would draw after "tree" and "body" before "bush".
  EXPECT_EQ(Order(Sprite("bush", "Default", 0) + "," + group + "," + Sprite("tree", "Default", 7) + "," +
                  Sprite("sky", "Background", 0)),
            (Names{"sky", "bush", "body", "arm", "tree"}));
}

TEST_F(DrawOrder, NestedGroupsSortInsideTheirParentGroup) {
  std::string inner = R"({"name": "inner", "behaviours": [{"type": "SortingGroup", "sortingOrder": -1}], "children": [)" +
                      Sprite("i1", "Front", 0) + "]}";
  // Inside outer, the inner group counts as order -1 and goes before o1 at 0, although i1 itself
  // is on Front. Outer as a whole has order 2, between x at 1 and y at 3.
  std::string outer = R"({"name": "outer", "behaviours": [{"type": "SortingGroup", "sortingOrder": 2}], "children": [)" +
                      Sprite("o1", "Default", 0) + "," + inner + "]}";
  EXPECT_EQ(Order(outer + "," + Sprite("x", "Default", 1) + "," + Sprite("y", "Default", 3)),
            (Names{"x", "i1", "o1", "y"}));
}

TEST_F(DrawOrder, UnknownLayerIsLoggedAndDrawnInDefault) {
  // The capture opens before the scene is loaded, so a warning is caught whether it comes from
  // loading or from sorting.
  eng::log::Capture cap;
  EXPECT_EQ(Order(Sprite("odd", "Nowhere", 0) + "," + Sprite("c", "Characters", 0) + "," + Sprite("bg", "Background", 0)),
            (Names{"bg", "odd", "c"}));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning, "sortingLayerName"));
  EXPECT_TRUE(cap.Contains("Nowhere"));
}

}  // namespace
