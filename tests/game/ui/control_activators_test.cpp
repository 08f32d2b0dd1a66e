// The hero/companion icons follow the action map the touches were routed to.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/content.h"
#include "support/shipped_content.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/game_events.h"
#include "game/input/player_input.h"
#include "game/ui/control_activators.h"

namespace {

// One row of the table: which map is announced with which tag, from which starting state, and
// which icons must show afterwards. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct IconCase {
  const char* name;
  const char* map;
  const char* tag;
  // The answer that isCompanionStatic gives during the case.
  bool parked;
  bool fromBee;    // the icons show the bee before the change
  bool heroIcons;  // hero-active and companion-inactive shown after the change
};

class ControlIcons : public ::testing::TestWithParam<IconCase> {
 protected:
  void SetUp() override {
    eng::LoadReport report;
    world.LoadSceneFromText("T", R"({"objects": [{"name": "Panel", "behaviours": [{"type": "ControlActivators",
        "icoHeroActive": "Panel/HA", "icoHeroInactive": "Panel/HI", "icoCompanionActive": "Panel/CA", "icoCompanionInactive": "Panel/CI"}],
      "children": [{"name": "HA", "behaviours": [{"type": "Image"}]}, {"name": "HI", "behaviours": [{"type": "Image"}]},
                   {"name": "CA", "behaviours": [{"type": "Image"}]}, {"name": "CI", "behaviours": [{"type": "Image"}]}]}]})",
                            eng::LoadSceneMode::Single, &report);
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    world.StepFrames(1, 1.0f / 60);
    panel = world.FindObject("Panel")->GetBehaviour<beehive::ControlActivators>();
  }
  // The hook is static and outlives the fixture, so without this reset one case's answer would
  // carry over into the next.
  void TearDown() override { beehive::ControlActivators::isCompanionStatic = nullptr; }
  bool On(const char* icon) { return world.FindObject(std::string("Panel/") + icon)->activeSelf(); }
  eng::World world{beehive_test::ShippedContentCopy()};
  beehive::ControlActivators* panel = nullptr;
};

TEST_P(ControlIcons, TheIconsShowWhoTheTouchesSteer) {
  const IconCase& c = GetParam();
  ASSERT_NE(panel->playerInput, nullptr);
  EXPECT_TRUE(On("HA") && On("CI") && !On("HI") && !On("CA")) << "the hero is steered at first";
  // Sets the bee's icons directly, without the event, so that a row can start from the opposite
  // side.
  if (c.fromBee) {
    panel->SwitchControlIcons(&panel->playerInput->Companion().Get(), "Companion");
    ASSERT_TRUE(On("CA") && On("HI"));
  }
  // The flag is copied into the hook, so the hook does not depend on the row.
  beehive::ControlActivators::isCompanionStatic = [p = c.parked] { return p; };
  // Any name other than Hero or Companion ends up as the Interactives map, so a row for a further
  // map needs its own branch here.
  eng::InputActionMap& map = std::string(c.map) == "Hero" ? panel->playerInput->Hero().Get()
                             : std::string(c.map) == "Companion" ? panel->playerInput->Companion().Get()
                                                                 : panel->playerInput->Interactives().Get();
  beehive::GameEvents::current()->ActionMapChange(&map, c.tag);
  // Name and tag are expected to be recorded in every row, even where the icons must stay as they
  // were.
  EXPECT_EQ(panel->actionMapName, c.map);
  EXPECT_EQ(panel->clickedObjectTag, c.tag);
  EXPECT_EQ(On("HA"), c.heroIcons);
  EXPECT_EQ(On("CI"), c.heroIcons);
  EXPECT_EQ(On("HI"), !c.heroIcons);
  EXPECT_EQ(On("CA"), !c.heroIcons);
}

// TappingTheCompanion and ParkedCompanion differ only in the parked flag, which alone decides
// whether the icons switch. InteractivesMap starts from the bee and expects the bee, so a fallback
// to the hero would fail.
INSTANTIATE_TEST_SUITE_P(
    Maps, ControlIcons,
    ::testing::Values(IconCase{"HeroMapTakesItBack", "Hero", "Walk", false, true, true},
                      IconCase{"TappingTheCompanion", "Companion", "Companion", false, false, false},
                      IconCase{"CompanionMapForAFlyArea", "Companion", "Fly", false, false, true},  // no change
                      IconCase{"ParkedCompanion", "Companion", "Companion", true, false, true},     // no change
                      IconCase{"InteractivesMap", "Interactives", "Drag", false, true, false}),    // no change
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
