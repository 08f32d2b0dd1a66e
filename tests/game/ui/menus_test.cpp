// Popups, the settings menu and the pause panel, on small scenes with an interface manager.
#include <gtest/gtest.h>

#include "engine/core/content.h"
#include "support/shipped_content.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "game/core/flow/ui_manager.h"
#include "game/ui/display_popup.h"
#include "game/ui/pause_menu.h"
#include "game/ui/pop_up_controller.h"
#include "game/ui/screen_overlay_fading.h"
#include "game/ui/ui_button_action_behaviour.h"
#include "game/ui/ui_menu_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event_system.h"
#include "support/world_harness.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Gives each test its own world with tweens and input, and a scene built from a JSON fragment.
// Time moves only when a test steps frames, so every wait is an exact stretch of game time set
// against the delays written in the scene. Popups and settings are driven by calling their methods
// directly, while the pause tests press keys through the input system.
class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::tween::Install(world);
    input = world.AddSystem<eng::InputSystem>();
  }
  // Takes one or more JSON objects separated by commas, without enclosing brackets, and puts a
  // UIManager in front of them, which Gate needs. The scene name matters to the pause tests,
  // because PauseMenu behaves differently in the scene its mainMenuScene names.
  void Load(const std::string& objects, const std::string& scene = "T") {
    eng::LoadReport report;
    ASSERT_NE(world.LoadSceneFromText(scene, R"({"objects": [{"name": "UI", "behaviours": [{"type": "UIManager"}]}, )" +
                                                 objects + "]}",
                                      eng::LoadSceneMode::Single, &report),
              nullptr);
    // The message is built only when the check fails, so front() is not reached on an empty list.
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    // One frame lets the new behaviours start before a test calls them.
    world.StepFrames(1, kDt);
  }
  eng::Object* Find(const std::string& path) { return world.FindObject(path); }
  // True while touches may reach the game. It reads the UIManager singleton, so a scene must be
  // loaded first.
  bool Gate() { return beehive::UIManager::instance()->isGameInteractionAllowed; }
  void Seconds(float s) { world.StepSeconds(s, kDt); }
  // The press and the release each get a frame of their own, so a second call with the same key
  // counts as a new press; the pause tests rely on this to toggle.
  void Key(const std::string& name) {
    input->Key(name, true);
    world.StepFrames(1, kDt);
    input->Key(name, false);
    world.StepFrames(1, kDt);
  }

  eng::World world{beehive_test::ShippedContentCopy()};
  eng::InputSystem* input = nullptr;
};

const char* kOverlayAndPopup = R"(
  {"name": "Overlay", "behaviours": [{"type": "CanvasGroup", "alpha": 0}, {"type": "ScreenOverlay"},
     {"type": "ScreenOverlayFading", "canvasGroup": "Overlay", "fadeDuration": 0.3, "fadeOutTo": 1, "fadeIn": true}]},
  {"name": "Info", "active": false, "behaviours": [{"type": "InfoPopup"}], "children": [
     {"name": "BtnContinue", "behaviours": [{"type": "UIButtonActionBehaviour", "canvasOverlay": "Overlay", "infoPopup": "Info"}]}]},
  {"name": "Opener", "behaviours": [{"type": "DisplayPopup", "screenOverlayCanvas": "Overlay", "infoPopup": "Info"}]})";

TEST_F(MenusTest, AnInfoPopupOpenedAndClosedLeavesTheGameVisibleAndTouchable) {
  Load(kOverlayAndPopup);
  // With fadeDuration 0.3 that fade is over by 0.5 s and cannot mix with the popup's.
  Seconds(0.5f);  // the overlay's own first fade
  auto* overlay = Find("Overlay")->GetBehaviour<beehive::ScreenOverlayFading>();
  auto* group = Find("Overlay")->GetBehaviour<eng::CanvasGroup>();
  Find("Opener")->GetBehaviour<beehive::DisplayPopup>()->OpenPopup();
  Seconds(0.3f);
  EXPECT_FALSE(Find("Info")->activeSelf()) << "the popup waits half a second";
  // This brings the total to 1.8 s, enough for the half-second wait and a one-second fade even if
  // they run one after the other (1.5 s).
  Seconds(1.5f);
  EXPECT_TRUE(Find("Info")->activeSelf());
  EXPECT_NEAR(group->alpha, 0.85f, 1e-4) << "the game stays visible behind the popup";
  EXPECT_FALSE(Gate());

  Find("Info/BtnContinue")->GetBehaviour<beehive::UIButtonActionBehaviour>()->HidePopup();
  Seconds(1.5f);
  EXPECT_FALSE(Find("Info")->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_TRUE(Gate());
  // Popup and scene share one fading behaviour: opening the popup writes over the scene's 0.3 and
  // 1, and closing it does not put them back.
  EXPECT_FLOAT_EQ(overlay->fadeDuration, 1.0f) << "later fades keep the popup's settings";
  EXPECT_FLOAT_EQ(overlay->fadeOutTo, 0.85f);
}

TEST_F(MenusTest, DisplayPopUpShowsThePopupAndTheDarkLayerAndStopsTouches) {
  Load(R"({"name": "Popups", "behaviours": [{"type": "PopUpController", "overlay": "Dim", "chapterWaxmoorPopup": "Chapter"}]},
          {"name": "Dim", "active": false}, {"name": "Chapter", "active": false})");
  auto* popups = Find("Popups")->GetBehaviour<beehive::PopUpController>();
  // No frame is stepped before the checks, so the popup, the dark layer and the closed gate must
  // all be in place when the call returns.
  popups->DisplayPopUp(popups->chapterWaxmoorPopup.get());
  EXPECT_TRUE(Find("Chapter")->activeSelf());
  EXPECT_TRUE(Find("Dim")->activeSelf());
  EXPECT_EQ(popups->_activePopUp.get(), Find("Chapter"));
  EXPECT_FALSE(Gate());
}

// The menu appears only after panelHideDelay, 0.5 s, and then scales in for 0.25 s; the waits in
// the tests are chosen around these two numbers. All the pages start inactive, so a visible one
// was opened by the menu's code.
const char* kSettings = R"(
  {"name": "Hud"},
  {"name": "Settings", "behaviours": [{"type": "UIMenuSettings", "menu": "Settings/Menu", "btnClose": "Settings/Menu/Close",
      "btnBack": "Settings/Menu/Back", "preferences": "Settings/Menu/Prefs", "panelToHide": "Hud", "panelHideDelay": 0.5}],
   "children": [{"name": "Menu", "active": false, "behaviours": [{"type": "RectTransform"},
      {"type": "UITweener", "animationType": "Scale", "duration": 0.25, "showWhenEnabled": true}],
     "children": [{"name": "Close"}, {"name": "Back", "active": false}, {"name": "Prefs", "active": false}, {"name": "Help", "active": false}]}]})";

TEST_F(MenusTest, ClosingTheSettingsDuringTheOpeningDelayCancelsTheOpening) {
  Load(kSettings);
  auto* menu = Find("Settings")->GetBehaviour<beehive::UIMenuSettings>();
  menu->ShowMenu();
  Seconds(0.2f);
  // At 0.2 s the opening due at 0.5 s is still pending. The two seconds that follow run well past
  // it, so an opening that was not cancelled would show up.
  menu->HideMenu();
  Seconds(2.f);
  EXPECT_FALSE(Find("Settings/Menu")->activeSelf()) << "never shown";
  EXPECT_TRUE(Find("Hud")->activeSelf());
  EXPECT_TRUE(Gate());
}

TEST_F(MenusTest, TheSettingsOpenOverAHiddenHudAndReopenOnThePreferencesPage) {
  Load(kSettings);
  auto* menu = Find("Settings")->GetBehaviour<beehive::UIMenuSettings>();
  menu->ShowMenu();
  // Covers the 0.5 s delay and the 0.25 s scaling, 0.75 s together.
  Seconds(1.0f);
  EXPECT_TRUE(Find("Settings/Menu")->activeSelf());
  EXPECT_TRUE(Find("Settings/Menu/Prefs")->activeSelf());
  EXPECT_FALSE(Find("Hud")->activeSelf());
  EXPECT_FALSE(Gate());

  menu->SelectMenu();
  // Despite its name, this call is given the page to show. Leaving the preferences also swaps the
  // Close button for Back, so a subpage leads back to the preferences first.
  menu->GetActiveMenu(Find("Settings/Menu/Help"));
  EXPECT_TRUE(Find("Settings/Menu/Help")->activeSelf());
  EXPECT_TRUE(Find("Settings/Menu/Back")->activeSelf());
  EXPECT_FALSE(Find("Settings/Menu/Close")->activeSelf());
  menu->GoBack();
  EXPECT_FALSE(Find("Settings/Menu/Help")->activeSelf());
  EXPECT_TRUE(Find("Settings/Menu/Prefs")->activeSelf());
  menu->HideMenu();
  Seconds(1.0f);
  EXPECT_FALSE(Find("Settings/Menu")->activeSelf());
  EXPECT_TRUE(Gate());

  menu->ShowMenu();
  Seconds(1.0f);
  EXPECT_TRUE(Find("Settings/Menu/Prefs")->activeSelf()) << "a new opening starts on the preferences page";
  EXPECT_FALSE(Find("Settings/Menu/Help")->activeSelf());
}

// The same objects serve both kinds of scene: loaded as "Level" the back key pauses, loaded as
// "MainMenu" it asks about quitting. The settings delay is only 0.1 s here, so waits of 0.6 s are
// ample.
const char* kPause = R"(
  {"name": "Pause", "behaviours": [{"type": "PauseMenu", "pausePanel": "Pause/Panel", "quitConfirmation": "Pause/Quit",
      "settingsMenu": "Settings", "mainMenuScene": "MainMenu"}],
   "children": [{"name": "Panel", "active": false}, {"name": "Quit", "active": false}]},
  {"name": "Hud"},
  {"name": "Settings", "behaviours": [{"type": "UIMenuSettings", "menu": "Settings/Menu", "panelToHide": "Hud", "panelHideDelay": 0.1}],
   "children": [{"name": "Menu", "active": false}]})";

TEST_F(MenusTest, TheBackKeyPausesALevelAndResumesIt) {
  Load(kPause, "Level");
  // Each key both pauses and resumes, which leaves the scene as it was for the next key in the
  // list.
  for (const char* key : {"Escape", "AC Back"}) {
    Key(key);
    EXPECT_TRUE(Find("Pause/Panel")->activeSelf()) << key;
    EXPECT_EQ(world.time.timeScale, 0.f) << "game time stops";
    EXPECT_FALSE(Gate());
    // Frames still run at time scale 0, and the pause menu has to read the key in them, or the
    // game could not be resumed.
    Key(key);
    EXPECT_FALSE(Find("Pause/Panel")->activeSelf());
    EXPECT_EQ(world.time.timeScale, 1.f);
    EXPECT_TRUE(Gate());
  }
  input->GamepadButton("Back", true);
  world.StepFrames(1, kDt);
  EXPECT_TRUE(Find("Pause/Panel")->activeSelf()) << "the pad's back button too";
}

TEST_F(MenusTest, TheBackKeyClosesAnOpenSettingsMenuFirst) {
  Load(kPause, "Level");
  Find("Settings")->GetBehaviour<beehive::UIMenuSettings>()->ShowMenu();
  Seconds(0.6f);
  ASSERT_TRUE(Find("Settings/Menu")->activeSelf());
  // One press must do one thing: it is spent on closing the settings and must not also open the
  // pause panel, which would stop the time.
  Key("Escape");
  Seconds(0.6f);
  EXPECT_FALSE(Find("Settings/Menu")->activeSelf());
  EXPECT_FALSE(Find("Pause/Panel")->activeSelf()) << "no pause on top of the closing menu";
  EXPECT_EQ(world.time.timeScale, 1.f);
}

TEST_F(MenusTest, InTheMainMenuTheBackKeyAsksBeforeQuitting) {
  Load(kPause, "MainMenu");
  Key("Escape");
  EXPECT_TRUE(Find("Pause/Quit")->activeSelf());
  EXPECT_FALSE(Find("Pause/Panel")->activeSelf());
  EXPECT_EQ(world.time.timeScale, 1.f);
  EXPECT_FALSE(world.quitRequested());
  Key("Escape");
  EXPECT_FALSE(Find("Pause/Quit")->activeSelf()) << "a second press takes the question back";
  // Asks a third time, so that quitting is confirmed with the question open, as a player would do
  // it. The earlier check shows that the key alone requests nothing.
  Key("Escape");
  Find("Pause")->GetBehaviour<beehive::PauseMenu>()->QuitGame();
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace

namespace {

// Play's click action hides the Counter object, so an inactive Counter is the sign that the click
// went through. This test builds its own world because it needs the UI event system, which the
// fixture above does not add.
TEST(DefaultButton, TakesTheSelectionBackOnTheNextFrameAndEnterClicksIt) {
  beehive_test::TestWorld w(beehive_test::kInput | beehive_test::kUi);
  w.LoadText("T", R"({"objects": [{"name": "Canvas", "behaviours": [{"type": "Canvas"}], "children": [
      {"name": "Play", "behaviours": [{"type": "RectTransform"}, {"type": "Image"},
         {"type": "Button", "onClickActions": [{"target": "Canvas/Counter", "action": "Object.Hide"}]},
         {"type": "DefaultButtonSelect", "defaultButton": "Canvas/Play"}]},
      {"name": "Other", "behaviours": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Counter"}]}]})");
  w.Frames(1);
  auto* events = w->GetSystem<eng::UiEventSystem>();
  ASSERT_NE(events, nullptr);
  auto* play = w.Get<eng::Button>("Canvas/Play");
  EXPECT_EQ(events->currentSelected(), play);
  // Moves the selection away by hand; DefaultButtonSelect on Play must bring it back without any
  // input.
  events->SetSelected(w.Get<eng::Button>("Canvas/Other"));
  w.Frames(1);
  EXPECT_EQ(events->currentSelected(), play) << "taken back on the very next frame";
  w.Key("Return", true);
  w.Frames(1);
  w.Key("Return", false);
  w.Frames(1);
  EXPECT_FALSE(w.Find("Canvas/Counter")->activeSelf()) << "Enter clicked the selected button";
}

}  // namespace
