// Click feedback for announced secondary clicks, and the panels bound to the hub and to the input
// settings asset.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/game_events.h"
#include "game/input/input_reader_so.h"
#include "game/input/input_ui_manager.h"
#include "game/input/input_ui_panel_controller.h"
#include "game/input/input_ui_panel_state_so.h"
#include "game/input/player_input.h"
#include "game/input/secondary_click_controller.h"
#include "support/audio_clips.h"
#include "support/shipped_content.h"
#include "support/world_harness.h"

namespace {

class SecondaryClick : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(harness.LoadText("Clicks", R"({"objects": [
      {"name": "Clicker", "behaviours": [
        {"type": "AudioSource", "playOnAwake": false},
        {"type": "SecondaryClickController", "id": 5, "clickVfx": "CursorClickedVFX", "sfxSecondaryClick": "Clicker"}]}]})"),
              nullptr);
    source = harness.Get<eng::AudioSource>("Clicker");
    ASSERT_NE(source, nullptr);
    source->SetClip(beehive_test::SineClip("Click", 1.0f, 440, 0.3f));
    harness.Frames(1);  // the controller subscribes on its first frame
  }
  int Effects() {
    int n = 0;
    for (eng::Object* o : harness->AllObjects()) n += o->name == "CursorClickedVFX";
    return n;
  }
  void Click(int id, eng::Vec3 at = {1, 2, 0}) { beehive::GameEvents::current()->SecondaryClick(id, at); }

  beehive_test::TestWorld harness{beehive_test::kAudio, beehive_test::ShippedContentDir()};
  eng::AudioSource* source = nullptr;
};

TEST_F(SecondaryClick, TwoQuickClicksSpawnTwoEffectsButDoNotRestartTheSound) {
  Click(5, {1, 2, 0});
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Effects(), 1);
  harness.Frames(6);
  const float playedFor = source->time();
  ASSERT_GT(playedFor, 0.05f);
  Click(5, {3, -1, 0});
  EXPECT_EQ(Effects(), 2);
  EXPECT_GE(source->time(), playedFor) << "the click still playing is not started again";
  eng::Object* second = nullptr;
  for (eng::Object* o : harness->AllObjects())
    if (o->name == "CursorClickedVFX") second = o;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->position(), (eng::Vec3{3, -1, 0}));
  EXPECT_EQ(second->rotation(), 0);

  // Once the sound is over, the next click plays it from the start.
  harness.Seconds(1.2f);
  ASSERT_FALSE(source->isPlaying());
  Click(5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->time(), 0.05f);
}

TEST_F(SecondaryClick, AClickOnAnotherIdDoesNothingAndMissingPartsAreSkipped) {
  Click(6);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Effects(), 0);

  auto* controller = harness.Get<beehive::SecondaryClickController>("Clicker");
  controller->sfxSecondaryClick = nullptr;
  controller->clickVfx = {};
  eng::log::Capture log;
  Click(5);
  EXPECT_EQ(Effects(), 0);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.CountOf(eng::LogLevel::Error) + log.CountOf(eng::LogLevel::Warning), 0u);
}

TEST_F(SecondaryClick, ADestroyedControllerNoLongerListens) {
  harness->Destroy(harness.Find("Clicker"));
  harness.Frames(1);
  Click(5);
  EXPECT_EQ(Effects(), 0);
}

TEST(ControlPanel, TheHubShowsAndHidesThePanelAndAMissingPanelIsSkipped) {
  beehive_test::TestWorld harness;
  ASSERT_NE(harness.LoadText("Panel", R"({"objects": [
    {"name": "PanelController", "behaviours": [{"type": "InputUIPanelController", "heroCompanionInputPanel": "Panel"}]},
    {"name": "Panel", "active": false}]})"),
            nullptr);
  eng::Object* panel = harness.Find("Panel");
  auto* hub = beehive::GameEvents::current();
  for (bool shown : {true, true, false, true}) {
    hub->ControlActivatorsPanelEnabled(shown);
    EXPECT_EQ(panel->activeSelf(), shown);
  }
  harness.Get<beehive::InputUIPanelController>("PanelController")->heroCompanionInputPanel = nullptr;
  hub->ControlActivatorsPanelEnabled(false);
  EXPECT_TRUE(panel->activeSelf()) << "without its panel reference the controller does nothing";
}

// An interface manager on the input settings asset over the shipped action maps.
class PanelOnTheAsset : public ::testing::Test {
 protected:
  void SetUp() override {
    reader.inputActions = input.asset.get();
    ASSERT_NE(harness.LoadText("Ui", R"({"objects": [
      {"name": "InputUI", "behaviours": [{"type": "InputUIManager", "uiPanel": "Panel"}]},
      {"name": "Panel", "active": false}]})"),
              nullptr);
    manager = harness.Get<beehive::InputUIManager>("InputUI");
    ASSERT_NE(manager, nullptr);
    // The asset is handed over in code; listening starts with the next enable.
    manager->SetEnabled(false);
    manager->inputReader = &reader;
    manager->SetEnabled(true);
    panel = harness.Find("Panel");
  }

  beehive::PlayerInput input{beehive_test::ShippedContent()};
  beehive::InputReaderSO reader;
  beehive_test::TestWorld harness;
  beehive::InputUIManager* manager = nullptr;
  eng::Object* panel = nullptr;
};

TEST_F(PanelOnTheAsset, ThePanelFollowsTheAssetAndMapChangesAreTraced) {
  eng::log::Capture log;
  reader.ToggleUIPanel(true);
  EXPECT_TRUE(panel->activeSelf());
  reader.Initialize();
  reader.SetActiveActionMap(beehive::ActionMapType::Companion);
  EXPECT_TRUE(beehive_test::InOrder(log.Texts(), {"Current Action Map: Hero", "Current Action Map: Companion"}));
  reader.ToggleUIPanel(false);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PanelOnTheAsset, ADisabledManagerStopsListeningAndListensAgainWhenEnabled) {
  manager->SetEnabled(false);
  eng::log::Capture log;
  reader.ToggleUIPanel(true);
  reader.Initialize();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(log.Contains("Current Action Map"));
  EXPECT_EQ(reader.OnPanelStateChanged.Count(), 0u);

  manager->SetEnabled(true);
  manager->SetEnabled(true);  // an enable that changes nothing subscribes nothing twice
  EXPECT_EQ(reader.OnPanelStateChanged.Count(), 1u);
  reader.ToggleUIPanel(true);
  EXPECT_TRUE(panel->activeSelf());
  reader.SetActiveActionMap(beehive::ActionMapType::Companion);
  const auto texts = log.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Current Action Map: Companion"), 1);
}

TEST(PanelState, ToggleFlipsTheFlag) {
  beehive::InputUIPanelStateSO state;
  EXPECT_FALSE(state.isUIPanelActive);
  state.ToggleUIPanel();
  EXPECT_TRUE(state.isUIPanelActive);
  state.ToggleUIPanel();
  EXPECT_FALSE(state.isUIPanelActive);
}

}  // namespace
