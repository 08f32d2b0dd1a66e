// Settings changes from the menu, and the game manager's own operations.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "support/game_harness.h"
#include "game/core/game_events.h"
#include "game/core/flow/game_manager.h"
#include "game/ui/screen_overlay_fading.h"
#include "game/persistence/game_settings.h"
#include "game/persistence/game_settings_save_load_manager.h"
#include "game/core/flow/ui_manager.h"

namespace {

using beehive::GameManager;
using beehive::SaveType;

const std::string kContent = std::string(BEEHIVE_TEST_DATA) + "/game_flow/content";

// A game manager with its siblings and overlay, as the Systems bundle carries them, in a small project.
const char* kManagerScene = R"({"objects": [
  {"name": "GM", "behaviours": [
    {"type": "GameManager", "startLevelScene": "Alpha", "screenOverlayCanvas": "GM/Overlay", "loader": "GM/Loader",
     "cursorSecondaryClickVFX": "ClickVFX"},
    {"type": "GameSettingsSaveLoadManager"}, {"type": "GameSettings"}],
   "children": [
    {"name": "Overlay", "behaviours": [{"type": "CanvasGroup", "alpha": 1},
      {"type": "ScreenOverlayFading", "canvasGroup": "GM/Overlay", "fadeDuration": 1}]},
    {"name": "Loader", "active": false, "behaviours": [{"type": "Canvas"}]}]},
  {"name": "UI", "behaviours": [{"type": "UIManager"}]}]})";

// Each test gets its own world with the manager scene loaded alone under the name Start. SetUp
// stops on a missing manager, so tests can use gm unchecked; it is a plain pointer and owns
// nothing.
class ManagerTest : public ::testing::Test {
 protected:
  ManagerTest() : g(kContent) {}
  void SetUp() override {
    ASSERT_NE(g->LoadSceneFromText("Start", kManagerScene, eng::LoadSceneMode::Single), nullptr);
    gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
  }
  void Seconds(float s) { g->StepSeconds(s, 0.1f); }
  beehive_test::GameWorld g;
  GameManager* gm = nullptr;
};

TEST_F(ManagerTest, TheLoaderAppearsOnlyOnceTheFadeHasHadItsTime) {
  ASSERT_TRUE(gm->loader);
  // The scene sets fadeDuration to 1, so 0.95 s ends just short of the fade and the further 0.2 s
  // makes 1.15 s, just past it.
  Seconds(0.95f);
  EXPECT_FALSE(gm->loader->object().activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(gm->loader->object().activeSelf());
}

TEST_F(ManagerTest, ASecondGameManagerRemovesItself) {
  // Capturing has to begin before the load: an awake line from GM2 written during loading would
  // otherwise be missed, and the last check would pass without proving anything.
  eng::log::Capture log;
  // Loading additively keeps Start and its manager in place, so GM2 arrives while an instance
  // already exists.
  g->LoadSceneFromText("Other", R"({"objects": [{"name": "GM2", "behaviours": [{"type": "GameManager"}]}]})",
                             eng::LoadSceneMode::Additive);
  Seconds(0.1f);
  EXPECT_EQ(GameManager::instance(), gm);
  EXPECT_EQ(g->FindObject("GM2"), nullptr);
  EXPECT_FALSE(log.Contains("GameManager awake on: GM2"));
}

TEST_F(ManagerTest, ASecondaryTapShowsItsEffectOnlyWhileInteractionIsAllowed) {
  auto count = [&] {
    int n = 0;
    // The comparison adds 1 for each object with exactly this name, so the count covers effects in
    // the whole world.
    for (eng::Object* o : g->AllObjects()) n += o->name == "ClickVFX";
    return n;
  };
  // Without an effect assigned, the zero counts below would hold for the wrong reason.
  ASSERT_TRUE(gm->cursorSecondaryClickVFX.IsSet());
  ASSERT_NE(beehive::UIManager::instance(), nullptr);
  beehive::UIManager::instance()->isGameInteractionAllowed = false;
  gm->HandleSecondaryTap({1, 2, 0});
  EXPECT_EQ(count(), 0);
  beehive::UIManager::instance()->isGameInteractionAllowed = true;
  gm->HandleSecondaryTap({1, 2, 0});
  ASSERT_EQ(count(), 1);
  EXPECT_FLOAT_EQ(g->FindObject("ClickVFX")->position().x, 1.f);
  // gm is still called after this unload, so the test relies on the manager outliving the scene it
  // was loaded from.
  g->UnloadScene("Start");  // the interface manager (and the effect) go with their scene
  ASSERT_EQ(count(), 0);
  gm->HandleSecondaryTap({1, 2, 0});
  EXPECT_EQ(count(), 0);
}

// Records the stored value at the moment the hub announces a change.
struct MusicProbe {
  beehive::GameSettingsSaveLoadManager* settings = nullptr;
  std::vector<std::string> seen;
  // Reads the stored flag and the file's existence while the announcement is still running, giving
  // for example "off stored=on file=no". settings must be set before the first call.
  void Music(bool on) {
    seen.push_back(std::string(on ? "on" : "off") + " stored=" + (settings->isMusicOn ? "on" : "off") +
                   " file=" + (beehive_test::SaveExists(SaveType::GameSettings) ? "yes" : "no"));
  }
};

TEST_F(ManagerTest, TurningMusicOffAnnouncesBeforeStoringAndSaving) {
  Seconds(3);  // the start-up has loaded the defaults
  auto* settings = gm->settingsSaveManager.get();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(settings->isMusicOn);
  // With no file beforehand, "file=no" in the probe's record shows that the announcement came
  // before the first save.
  ASSERT_FALSE(beehive_test::SaveExists(SaveType::GameSettings));
  MusicProbe probe{settings, {}};
  beehive::GameEvents::current()->onMusicAllowed.Subscribe(&probe, &MusicProbe::Music);
  auto* menu = gm->object().GetBehaviour<beehive::GameSettings>();
  menu->UpdateMusicSettings(false);
  // Comparing the whole list also checks that the change was announced exactly once.
  EXPECT_EQ(probe.seen, std::vector<std::string>{"off stored=on file=no"});
  EXPECT_FALSE(settings->isMusicOn);
  menu->UpdateSFXSettings(false);  // a second write of the same file while the first may still run
  menu->UpdateLanguageSettings("de");
  // The saves need time to finish before the files are read back.
  Seconds(0.3f);
  // Music and effects are off and the language is changed; the final true is a value this test
  // leaves alone.
  EXPECT_EQ(beehive_test::ReadSettings(SaveType::GameSettings, "GameSettingsData"), (beehive_test::Settings{false, false, "de", true}));
  EXPECT_EQ(beehive_test::ReadSettings(SaveType::GameDefaultSettings, "GameDefaultSettingsData"),
            (beehive_test::Settings{true, true, "en", true}))
      << "the default file never follows the menu";
}

TEST_F(ManagerTest, SkipIntroWithoutAMainMenuOnlyWarns) {
  eng::log::Capture log;
  beehive::UIManager::instance()->SkipIntro();
  EXPECT_EQ(log.CountOf(eng::LogLevel::Warning), 1u);
  // Start is still the only scene, so the skip loaded nothing.
  EXPECT_EQ(g.SceneNames(), std::vector<std::string>{"Start"});
}

}  // namespace
