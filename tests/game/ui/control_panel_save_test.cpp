// The control panel's save manager reads the live panel and its icons, and a loaded record shows or
// hides the panel and replays the map change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input_action_map.h"
#include "game/core/game_events.h"
#include "game/input/input_manager.h"
#include "game/input/input_ui_panel_controller.h"
#include "game/persistence/control_activators_panel_data.h"
#include "game/ui/control_activators.h"
#include "game/ui/control_activators_panel_save_load_manager.h"
#include "support/world_harness.h"

namespace {

using beehive::ControlActivatorsPanelData;
using beehive::ControlActivatorsPanelSaveLoadManager;

// The interface's panel controller and panel (shown or not), and the level's save manager that does not
// name the controller (it lives in another scene).
std::string PanelScene(bool shown, bool withController = true) {
  // Without the controller the empty string leaves an empty behaviours array, so the scene is
  // still valid JSON.
  std::string controller = withController ? R"({"type": "InputUIPanelController", "heroCompanionInputPanel": "HUD/ControlPanel"})" : "";
  return R"({"objects": [
    {"name": "Input", "behaviours": [{"type": "InputManager"}]},
    {"name": "HUD", "behaviours": [)" + controller + R"(], "children": [
      {"name": "ControlPanel", "active": )" + (shown ? "true" : "false") + R"(, "behaviours": [{"type": "ControlActivators",
          "icoHeroActive": "HUD/ControlPanel/HA", "icoHeroInactive": "HUD/ControlPanel/HI",
          "icoCompanionActive": "HUD/ControlPanel/CA", "icoCompanionInactive": "HUD/ControlPanel/CI"}],
       "children": [{"name": "HA", "behaviours": [{"type": "Image"}]}, {"name": "HI", "behaviours": [{"type": "Image"}]},
                    {"name": "CA", "behaviours": [{"type": "Image"}]}, {"name": "CI", "behaviours": [{"type": "Image"}]}]}]},
    {"name": "SaveManagers", "behaviours": [{"type": "ControlActivatorsPanelSaveLoadManager"}]}]})";
}

// The scene is not loaded in SetUp because each test chooses whether the panel starts shown and
// whether a controller exists. Build must therefore come first in every test; until then manager
// is null and there are no objects to find.
class ControlPanelSave : public ::testing::Test {
 protected:
  // Loads the scene, runs one frame and only then subscribes, so the lists hold just what the test
  // itself causes.
  void Build(bool shown, bool withController = true) {
    harness.LoadText("L", PanelScene(shown, withController));
    harness.Frames(1);
    manager = ControlActivatorsPanelSaveLoadManager::instance();
    ASSERT_NE(manager, nullptr);
    // Map and tag are joined into one string, such as Hero/Walk, so a single comparison covers
    // both as well as the number of changes.
    beehive::GameEvents::current()->onActionMapChange.Subscribe(
        [this](eng::InputActionMap* map, const std::string& tag) { changes.push_back(map->name() + "/" + tag); });
    beehive::GameEvents::current()->onControlActivatorsPanelEnabled.Subscribe(
        [this](bool on) { panelEvents.push_back(on); });
  }
  // Asks the InputManager, which is why every scene here has an Input object.
  eng::InputActionMap* Map(const std::string& name) { return beehive::InputManager::GetActionMap(name); }
  bool Shown(const char* path) { return harness.Find(std::string("HUD/ControlPanel/") + path)->activeSelf(); }
  bool PanelShown() { return harness.Find("HUD/ControlPanel")->activeSelf(); }

  beehive_test::TestWorld harness{beehive_test::kInput, beehive_test::ShippedContentDir()};
  ControlActivatorsPanelSaveLoadManager* manager = nullptr;
  std::vector<std::string> changes;
  std::vector<bool> panelEvents;
};

TEST_F(ControlPanelSave, SaveWritesThePanelsActivityAndTheMapAndTagItsIconsShow) {
  Build(true);
  EXPECT_EQ(manager->controlActivators.get(), harness.Get<beehive::ControlActivators>("HUD/ControlPanel"))
      << "taken through the interface's panel controller";
  beehive::GameEvents::current()->ActionMapChange(Map("Companion"), "Companion");
  ControlActivatorsPanelData data;
  manager->Save(data);
  EXPECT_EQ(data, (ControlActivatorsPanelData{true, "Companion", "Companion"}));

  // The same record is saved into again, so the activity must be overwritten with false while the
  // map name stays.
  harness.Find("HUD/ControlPanel")->SetActive(false);
  manager->Save(data);
  EXPECT_FALSE(data.isPanelActive);
  EXPECT_EQ(data.activeActionMapName, "Companion") << "the icons keep what they last showed";
}

// The panel is inactive from the start, so its icons have followed no change. The map and tag must
// come from the change announced here, with the activity saved as false.
TEST_F(ControlPanelSave, ANeverShownPanelSavesTheMapTheTouchesWereRoutedTo) {
  Build(false);
  beehive::GameEvents::current()->ActionMapChange(Map("Hero"), "Walk");
  ControlActivatorsPanelData data;
  manager->Save(data);
  EXPECT_EQ(data, (ControlActivatorsPanelData{false, "Hero", "Walk"}));
}

// The record is filled beforehand with a map and tag that differ from the live Hero and Walk, so
// writing either of them would show.
TEST_F(ControlPanelSave, WithoutAPanelControllerSaveLeavesTheRecordAsItWas) {
  Build(true, false);
  ControlActivatorsPanelData data{true, "Companion", "CompanionSlot"};
  beehive::GameEvents::current()->ActionMapChange(Map("Hero"), "Walk");
  manager->Save(data);
  EXPECT_EQ(data, (ControlActivatorsPanelData{true, "Companion", "CompanionSlot"}));
}

// One saved record and what loading it must lead to. The name becomes part of the test's name.
struct LoadCase {
  const char* name;
  ControlActivatorsPanelData saved;
  bool panelShown;
  const char* change;  // the map change replayed, or "" for none
};

// Adds the parameter to the fixture above, so the table tests share Build, the helpers and the
// recorded events.
class ControlPanelLoad : public ControlPanelSave, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ControlPanelLoad, ShowsOrHidesThePanelAndReplaysTheSavedMap) {
  const LoadCase& c = GetParam();
  // The panel starts in the opposite state to the expected one, so Load has to change it and
  // cannot pass by doing nothing.
  Build(!c.panelShown);
  manager->Load(c.saved);
  EXPECT_EQ(PanelShown(), c.panelShown);
  // Exactly one event, carrying the new state.
  EXPECT_EQ(panelEvents, std::vector<bool>{c.panelShown});
  EXPECT_EQ(changes, std::string(c.change).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.change});
  if (std::string(c.change).empty()) {
    // With no map found, the manager holds none and no change is announced, although the panel was
    // still switched.
    EXPECT_EQ(manager->activeActionMap, nullptr);
  } else {
    ASSERT_NE(manager->activeActionMap, nullptr);
    // The tag is passed on as saved even when the map is a fallback: an empty name with the tag
    // Walk gives Hero/Walk.
    EXPECT_EQ(manager->activeActionMap->name() + "/" + c.saved.clickedTag, c.change);
  }
}

// Two spaces and an empty name both fall back to the hero's map, while a name that is filled in
// but unknown does not: Nowhere shows the panel and replays nothing.
INSTANTIATE_TEST_SUITE_P(
    Records, ControlPanelLoad,
    ::testing::Values(LoadCase{"BlankNameSelectsTheHero", {false, "  ", ""}, false, "Hero/"},
                      LoadCase{"EmptyName", {true, "", "Walk"}, true, "Hero/Walk"},
                      LoadCase{"TheBee", {true, "Companion", "Companion"}, true, "Companion/Companion"},
                      LoadCase{"UnknownMapStopsAfterThePanel", {true, "Nowhere", "x"}, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlPanelSave, ALoadedBeeMapShowsTheBeeIcons) {
  Build(false);
  manager->Load({true, "Companion", "Companion"});
  harness.Frames(1);  // the panel's icons start once it is shown
  // The change replayed by Load came before the panel's first frame, so it is announced again now
  // for the icons to follow.
  beehive::GameEvents::current()->ActionMapChange(Map("Companion"), "Companion");
  EXPECT_TRUE(Shown("CA"));
  EXPECT_TRUE(Shown("HI"));
  EXPECT_FALSE(Shown("HA"));
}

}  // namespace
