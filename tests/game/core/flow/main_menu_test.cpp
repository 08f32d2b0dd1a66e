// The front end played as a player does, on an empty data folder: the menu and its intro, the chapter
// popup, the settings menu, the progress reset and the way back to the menu.
#include <gtest/gtest.h>

#include "engine/timeline/timeline_director.h"
#include "engine/ui/toggle.h"
#include "game/audio/music_manager.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/main_menu_scene_manager.h"
#include "game/core/services.h"
#include "game/persistence/game_settings_save_load_manager.h"
#include "support/game_harness.h"

namespace {

using beehive::GameManager;
using beehive::SaveType;

// The part before the colon is the scene and the rest is the path of the object within it. The
// popup and the skip button live in the UI scene, not in MainMenu.
const std::string kSkip = "UI:UI/HUD/Bottom/BtnSkip";
const std::string kPlay = "UI:UI/Popups/ChapterWaxmoorPopup/BtnPlay";
const std::string kChapter = "UI:UI/Popups/ChapterWaxmoorPopup";

// A missing object counts as not shown, so a negative check also passes when the object's whole
// scene is gone. activeInHierarchy takes the parents into account: a button under a hidden panel
// is not shown.
bool Shown(beehive_test::GameRun& game, const std::string& path) {
  eng::Object* o = game.Find(path);
  return o && o->activeInHierarchy();
}

// The menu is spread over two scenes that load separately, so both are needed: MainMenu itself and
// the skip button from the UI scene.
bool MenuReady(beehive_test::GameRun& game) {
  return game.world().GetSceneByName("MainMenu") && Shown(game, kSkip);
}

// Looks the clip up with find, so that asking does not add an empty entry to the map. It requires
// the music flag and an existing source, but does not ask the source whether it is playing.
bool MenuMusicPlaying() {
  beehive::MusicManager* music = GameManager::instance()->musicManager.get();
  auto it = music->activeMusicAudioSources.find(music->ClipNameOf(beehive::GameMusic::Intro));
  return music->isMusicOn && it != music->activeMusicAudioSources.end() && it->second;
}

TEST(MainMenu, ANewGamePlaysTheIntroThenTheChapterLeadsIntoTheFirstLevel) {
  beehive_test::DataFolder data;
  eng::log::Capture log;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  // Scenes load over several frames, so the test polls, with a limit of 15 seconds, instead of
  // counting frames.
  ASSERT_TRUE(game.StepUntil([&] { return MenuReady(game); }, 15)) << "no menu with its skip button";
  EXPECT_TRUE(GameManager::isNewGame);
  EXPECT_TRUE(MenuMusicPlaying()) << "the menu has its music";
  auto* intro = game.Get<eng::TimelineDirector>("MainMenu:IntroTimeline");
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(intro->IsPlaying());
  EXPECT_TRUE(Shown(game, "MainMenu:CutsceneVisuals"));
  EXPECT_FALSE(Shown(game, kChapter));

  // Left alone, the intro ends with the hero gone through the portal and the chapter popup up.
  ASSERT_TRUE(game.StepUntil([&] { return Shown(game, kChapter); }, 16)) << "the intro never ended";
  EXPECT_FALSE(Shown(game, "MainMenu:CutsceneVisuals"));
  EXPECT_FALSE(Shown(game, kSkip));
  // Being a new game ends with the intro: the flag was true when the menu came up and must be
  // cleared by the time the popup is shown.
  EXPECT_FALSE(GameManager::isNewGame);
  EXPECT_FALSE(*beehive::services::GameInteractionAllowed()) << "the popup holds the game's touches";
  EXPECT_TRUE(beehive_test::InOrder(log.Texts(), {"This is a new game", "Loading scene: UI", "Scene fully loaded and activated!"}));

  game.Seconds(0.5f);
  ASSERT_TRUE(game.TapUi(kPlay));
  ASSERT_TRUE(game.WaitPlayable()) << "the chapter's button led nowhere playable";
  // The level must have replaced MainMenu, while the UI scene remains and now shows its heads-up
  // display.
  EXPECT_NE(game.world().GetSceneByName("lvl_beehiveBeginningLvl"), nullptr);
  EXPECT_EQ(game.world().GetSceneByName("MainMenu"), nullptr);
  EXPECT_TRUE(Shown(game, "UI:UI/HUD/Top/BtnSettings")) << "the level has its heads-up display";
}

TEST(MainMenu, SkippingTheIntroShowsTheChapterAtOnce) {
  beehive_test::DataFolder data;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.StepUntil([&] { return MenuReady(game); }, 15));
  game.Seconds(1.0f);
  ASSERT_TRUE(game.TapUi(kSkip));
  // Two frames are enough here, whereas the untouched intro is given up to 16 seconds, so the
  // popup cannot have come from the intro running out.
  game.Frames(2);
  EXPECT_TRUE(Shown(game, kChapter));
  EXPECT_FALSE(game.Get<eng::TimelineDirector>("MainMenu:IntroTimeline")->IsPlaying());
  EXPECT_FALSE(Shown(game, "MainMenu:CutsceneVisuals"));
}

// Opens the settings from the heads-up display and waits until the preferences are on show.
bool OpenSettings(beehive_test::GameRun& game) {
  if (!game.TapUi("UI:UI/HUD/Top/BtnSettings")) return false;
  // The music switch stands for the whole page: once it is active in the hierarchy, its parent
  // panels are open too.
  if (!game.StepUntil([&] { return Shown(game, "UI:UI/Settings/Menu/Preferences/Music/Switch"); }, 3)) return false;
  game.Seconds(0.4f);  // the page fades in
  return true;
}

// Two runs share one data folder. The inner block destroys the first game before the second
// starts, so the second can know the choices only from the files.
TEST(MainMenu, TheSettingsTogglesSaveMusicAndSoundAndTheNextStartKeepsThem) {
  beehive_test::DataFolder data;
  const std::string music = "UI:UI/Settings/Menu/Preferences/Music/Switch";
  const std::string sound = "UI:UI/Settings/Menu/Preferences/Sound/Switch";
  {
    beehive_test::GameRun game(data);
    ASSERT_TRUE(game.PlayFromMainMenu());
    ASSERT_TRUE(game.WaitPlayable());
    ASSERT_TRUE(OpenSettings(game));
    // Has to be checked before the tap, which flips the toggle. With an empty folder music starts
    // out on.
    EXPECT_TRUE(game.Get<eng::Toggle>(music)->isOn) << "shows the saved setting";
    ASSERT_TRUE(game.TapUi(music));
    ASSERT_TRUE(game.TapUi(sound));
    // The file is compared as a whole, so the wait ends only when both switches have been written,
    // not after the first of them.
    ASSERT_TRUE(game.StepUntil([] {
      return beehive_test::ReadSettings(SaveType::GameSettings, "GameSettingsData") ==
             beehive_test::Settings{false, false, "en", true};
    }, 3)) << "the settings file holds both choices";
    game.Seconds(2.0f);  // the music fades out, then pauses
    beehive::MusicManager* mm = GameManager::instance()->musicManager.get();
    auto level = mm->activeMusicAudioSources[mm->ClipNameOf(beehive::GameMusic::BeehiveBeginning)];
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->isPlaying()) << "the level's music stopped";
    ASSERT_TRUE(game.TapUi("UI:UI/Settings/Menu/BtnClose"));
    ASSERT_TRUE(game.StepUntil([&] { return !Shown(game, "UI:UI/Settings/Menu"); }, 3));
    // Closing the menu must also hand touches back to the game, which may take a moment longer
    // than the menu takes to vanish.
    EXPECT_TRUE(game.StepUntil([&] { return *beehive::services::GameInteractionAllowed(); }, 2));
  }
  beehive_test::GameRun again(data);
  ASSERT_TRUE(again.StepUntil([&] { return MenuReady(again); }, 15));
  // The settings manager shows that the file was read, and the music manager two lines further
  // down shows that the choice was acted upon.
  EXPECT_FALSE(GameManager::instance()->settingsSaveManager->isMusicOn);
  EXPECT_FALSE(GameManager::instance()->settingsSaveManager->isSoundOn);
  EXPECT_FALSE(GameManager::instance()->musicManager->isMusicOn) << "no menu music for a player who switched it off";
}

TEST(MainMenu, TheProgressResetDeletesTheProgressAndReturnsToTheMenu) {
  beehive_test::DataFolder data;
  // Written before the run begins, because the start decides between the menu and a saved level by
  // this file.
  beehive_test::WriteFile(beehive_test::DataFile(data, "/game_save.save"), beehive_test::GameJson("lvl_beehiveBeginningLvl"));
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.WaitPlayable()) << "a saved game goes straight to its level";
  // Adds a level file for the reset to remove. Only its existence is tested later, so an empty
  // object will do as content.
  beehive_test::WriteSave(SaveType::BeehiveBeginningLvl, "{}");
  ASSERT_TRUE(OpenSettings(game));
  ASSERT_TRUE(game.TapUi("UI:UI/Settings/Menu/Preferences/BtnReset"));
  // The reset button deletes nothing by itself; it opens a confirmation, which must be visible
  // before it can be tapped.
  ASSERT_TRUE(game.StepUntil([&] { return Shown(game, "UI:UI/Settings/Menu/ResetConfirm/BtnResetYes"); }, 2));
  game.Seconds(0.4f);
  ASSERT_TRUE(game.TapUi("UI:UI/Settings/Menu/ResetConfirm/BtnResetYes"));
  ASSERT_TRUE(game.StepUntil([&] { return MenuReady(game); }, 15)) << "no way back to the menu";
  EXPECT_FALSE(beehive_test::SaveExists(SaveType::Game));
  EXPECT_FALSE(beehive_test::SaveExists(SaveType::BeehiveBeginningLvl));
  // The default settings are not progress and have to outlive the reset.
  EXPECT_TRUE(beehive_test::SaveExists(SaveType::GameDefaultSettings));
  EXPECT_TRUE(GameManager::isNewGame);
}

TEST(MainMenu, QuittingToTheMenuShowsTheStartOverPanelAndContinueGoesBack) {
  beehive_test::DataFolder data;
  beehive_test::WriteFile(beehive_test::DataFile(data, "/game_save.save"), beehive_test::GameJson("lvl_beehiveBeginningLvl"));
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.WaitPlayable());
  // The key is held for two frames, so that the game sees it go down before it is released.
  game.Key("Escape", true);
  game.Frames(2);
  game.Key("Escape", false);
  ASSERT_TRUE(game.StepUntil([&] { return Shown(game, "UI:UI/Pause/Panel"); }, 1)) << "Escape pauses the level";
  // Pausing works by stopping the time scale, so taps on the pause panel have to work while scaled
  // time stands still.
  EXPECT_EQ(game.world().time.timeScale, 0.f);
  ASSERT_TRUE(game.TapUi("UI:UI/Pause/Panel/Box/BtnQuitToMenu"));
  const std::string panel = "Systems/GameManager/StartOverPanel";
  ASSERT_TRUE(game.StepUntil([&] { return game.world().GetSceneByName("MainMenu") != nullptr; }, 10));
  // The wait ends as soon as the scene exists; one more frame lets the panel come up.
  game.Frames(1);
  EXPECT_TRUE(Shown(game, panel)) << "the start-over panel greets a player coming back";
  EXPECT_FALSE(GameManager::instance()->loader->object().activeSelf());
  // The flag marks a single return and must be cleared once the menu has been reached.
  EXPECT_FALSE(GameManager::instance()->isReturningToMainMenu);
  // The pause set the scale to 0. Leaving through the pause panel must restore it, or the menu
  // would stand still.
  EXPECT_EQ(game.world().time.timeScale, 1.f);
  ASSERT_TRUE(game.TapUi(panel + "/Box/BtnContinue"));
  ASSERT_TRUE(game.WaitPlayable()) << "continue goes back into the saved level";
  EXPECT_NE(game.world().GetSceneByName("lvl_beehiveBeginningLvl"), nullptr);
  // Going to the menu and back is not a reset, so the saved game is still there.
  EXPECT_TRUE(beehive_test::SaveExists(SaveType::Game));
}

}  // namespace
