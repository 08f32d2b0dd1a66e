// The start of play from the start-up scene: default settings, settings load, new game or continue.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "support/game_harness.h"
#include "game/core/game_events.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/scene_data.h"
#include "game/ui/screen_overlay_fading.h"
#include "game/persistence/game_settings_save_load_manager.h"
#include "game/core/flow/ui_manager.h"
#include "support/locked_folder.h"

namespace {

using beehive::GameManager;
using beehive::SaveType;
using beehive_test::SaveExists;
using beehive_test::GameWorld;
using beehive_test::InOrder;
namespace fs = std::filesystem;

// A new game opens on the main menu; an unreadable game file goes on in the first level.
constexpr const char* kNewGameScene = "MainMenu";
constexpr const char* kFirstLevel = "lvl_beehiveBeginningLvl";

// What the hub announced, in order.
struct Announced {
  // All three channels push into this one list, so a test compares the order across channels too,
  // not only the values within each.
  std::vector<std::string> events;
  void Music(bool on) { events.push_back(std::string("music ") + (on ? "on" : "off")); }
  void Sound(bool on) { events.push_back(std::string("sound ") + (on ? "on" : "off")); }
  void Language(const std::string& l) { events.push_back("language " + l); }
  // The hub is looked up at the moment of the call, so the tests call this after the GameWorld is
  // built and before LoadScene; subscribing later would miss announcements made during start-up.
  void Listen() {
    auto* hub = beehive::GameEvents::current();
    hub->onMusicAllowed.Subscribe(this, &Announced::Music);
    hub->onSFXAllowed.Subscribe(this, &Announced::Sound);
    hub->onSwitchLanguage.Subscribe(this, &Announced::Language);
  }
};

TEST(StartUp, FirstStartOnAnEmptyFolderWritesDefaultsAndStartsANewGame) {
  // Declared ahead of the world, so it is capturing before the world is constructed and is
  // destroyed after it.
  eng::log::Capture log;
  GameWorld g;
  ASSERT_TRUE(g.loaded());
  Announced announced;
  announced.Listen();
  // No frame is stepped between this call and the checks on the overlay and loader, so they see
  // the state that loading alone leaves behind.
  g->LoadScene("Startup");

  // The screen is covered from the first frame on.
  GameManager* gm = GameManager::instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->screenOverlayCanvas);
  EXPECT_FLOAT_EQ(gm->screenOverlayCanvas->CurrentAlpha(), 1.f);
  EXPECT_TRUE(gm->screenOverlayCanvas->IsFading());
  ASSERT_TRUE(gm->loader);
  EXPECT_FALSE(gm->loader->object().activeSelf());

  // The loader must be off at time zero and on by 1.2 s. The wait below adds 6.8 s, which makes 8
  // s in all for the whole new-game start.
  g.Seconds(1.2f);
  EXPECT_TRUE(gm->loader->object().activeSelf()) << "the loader shows once the screen is covered";
  g.Seconds(6.8f);
  EXPECT_TRUE(SaveExists(SaveType::GameDefaultSettings));
  // A first start writes the default file alone. A settings file appearing here would take
  // precedence over the defaults on the next start.
  EXPECT_FALSE(SaveExists(SaveType::GameSettings));
  EXPECT_EQ(beehive_test::ReadSettings(SaveType::GameDefaultSettings, "GameDefaultSettingsData"),
            (beehive_test::Settings{true, true, "en", true}));
  EXPECT_EQ(announced.events, (std::vector<std::string>{"music on", "sound on", "language en"}));

  // The menu (with whatever it streams in beside it) replaced the start-up scene.
  ASSERT_NE(g->activeScene(), nullptr);
  EXPECT_EQ(g->activeScene()->name, kNewGameScene);
  // Being active does not prove that the old scene is gone, so its absence is checked separately.
  EXPECT_EQ(g->GetSceneByName("Startup"), nullptr);
  EXPECT_TRUE(GameManager::isNewGame);
  // The pointer was taken before the scene change. Comparing it shows that the same object lives
  // on, which the later reads through gm depend on.
  ASSERT_EQ(GameManager::instance(), gm) << "the game manager survives the change";
  ASSERT_TRUE(gm->sceneData);
  EXPECT_EQ(gm->sceneData->Data.UniqueName, kNewGameScene);
  EXPECT_TRUE(gm->startSequence().IsDone());

  // The order matters as much as the presence: the defaults are saved before the settings load,
  // and the files are deleted before the reset is reported as finished.
  EXPECT_TRUE(InOrder(log.Texts(), {"GameManager awake on: GameManager", "Game default settings saved!",
                                    "Loading game settings data. isMusicOn: True", "Game settings data loaded!",
                                    "Starting new game in the Game Manager", "Reset game: Files deleted",
                                    "Reset game: 2 sec passed", "Reset game: game reset"}));
  EXPECT_FALSE(log.Contains("Loading last visited scene"));
  EXPECT_FALSE(log.Contains("Reset game: Beehive lvl data still exists"));
  EXPECT_EQ(log.CountOf(eng::LogLevel::Error), 0u);
}

// Which settings file is loaded, and whether the default file is (re)written.
struct SettingsCase {
  // Becomes the test's name suffix, so it must be unique in the suite and hold only characters
  // that gtest accepts in names, with no spaces or dashes.
  const char* name;
  bool settingsFile, defaultFile;
  // The language entry has to come last, because the test compares back() with the language held
  // by the settings manager.
  std::vector<std::string> announced;
  bool defaultWritten;
  bool settingsDamaged = false;  // the settings file is cut short
};

class StartUpSettings : public ::testing::TestWithParam<SettingsCase> {};

// Each source carries its own values, so the announcements tell which one was used: the settings
// file gives off, on, de; the default file gives on, off, fr; with neither file, the result is on,
// on, en.
TEST_P(StartUpSettings, LoadsTheSettingsFileElseTheDefaults) {
  const SettingsCase& c = GetParam();
  eng::log::Capture log;
  GameWorld g;
  // The damaged text breaks off inside a key, so it can never parse as JSON, whatever fields the
  // loader looks for.
  if (c.settingsFile)
    beehive_test::WriteSave(SaveType::GameSettings, c.settingsDamaged ? std::string("{\"GameSettingsData\": {\"isMus")
                                                              : beehive_test::SettingsJson("GameSettingsData", false, true, "de"));
  // Kept in a variable so that the file can be compared with it byte for byte afterwards; any
  // rewrite that changed the text would show.
  const std::string authoredDefault = beehive_test::SettingsJson("GameDefaultSettingsData", true, false, "fr");
  if (c.defaultFile) beehive_test::WriteSave(SaveType::GameDefaultSettings, authoredDefault);
  Announced announced;
  announced.Listen();
  g->LoadScene("Startup");
  g.Seconds(3);

  EXPECT_EQ(announced.events, c.announced);
  // Comparing the two flags checks both directions: the save must be logged when expected and must
  // not be logged otherwise.
  EXPECT_EQ(log.Contains("Game default settings saved!"), c.defaultWritten);
  ASSERT_TRUE(SaveExists(SaveType::GameDefaultSettings));
  if (!c.defaultWritten) {
    EXPECT_EQ(beehive_test::ReadFile(beehive_test::SaveFile(SaveType::GameDefaultSettings)), authoredDefault);
  }
  auto* settings = GameManager::instance()->settingsSaveManager.get();
  ASSERT_NE(settings, nullptr);
  // Ties the stored value to the announced one: a stored "de" has to match a last announcement of
  // "language de".
  EXPECT_EQ("language " + settings->language, c.announced.back());
}

// "SettingsOnly" shows that a missing default file is written even when the settings come from
// elsewhere. In the damaged case the final true sets settingsDamaged, and the expected values are
// those of the default file.
INSTANTIATE_TEST_SUITE_P(
    Files, StartUpSettings,
    ::testing::Values(
        SettingsCase{"SettingsOnly", true, false, {"music off", "sound on", "language de"}, true},
        SettingsCase{"Both", true, true, {"music off", "sound on", "language de"}, false},
        SettingsCase{"DefaultOnly", false, true, {"music on", "sound off", "language fr"}, false},
        SettingsCase{"Neither", false, false, {"music on", "sound on", "language en"}, true},
        SettingsCase{"DamagedSettingsUseTheDefaults", true, true, {"music on", "sound off", "language fr"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartUp, AGameFileContinuesInTheSavedSceneAndAwaitsIt) {
  eng::log::Capture log;
  GameWorld g;
  const std::string saved = "lvl_beehiveShaftConveyorLvl";
  beehive_test::WriteSave(SaveType::GameSettings, beehive_test::SettingsJson("GameSettingsData", true, true, "en"));
  beehive_test::WriteSave(SaveType::Game, beehive_test::GameJson(saved));
  // Its content is irrelevant to the checks; it is there so that a deletion while continuing would
  // be noticed.
  beehive_test::WriteSave(SaveType::BeehiveBeginningLvl, "{}");
  g->LoadScene("Startup");
  GameManager* gm = GameManager::instance();
  ASSERT_NE(gm, nullptr);

  // The start sequence ends only once the saved scene is the loaded one.
  bool doneBeforeLoad = false;
  // Steps single frames, at most 360, because one long wait would hide which frame ended the
  // sequence. The loop stops at the first frame that reports it done.
  for (int frame = 0; frame < 60 * 6 && !gm->startSequence().IsDone(); ++frame) {
    g->Step(beehive_test::kFrame);
    // Looked at in the very frame the sequence ends. If the scene is not loaded by then, the flag
    // stays set and fails the test, even if the scene arrives later.
    if (gm->startSequence().IsDone() && !g->GetSceneByName(saved)) doneBeforeLoad = true;
  }
  EXPECT_TRUE(gm->startSequence().IsDone());
  EXPECT_FALSE(doneBeforeLoad);
  // Comparing the whole list also proves that the start-up scene is gone and that nothing else is
  // loaded beside the saved scene.
  EXPECT_EQ(g.SceneNames(), std::vector<std::string>{saved});
  EXPECT_FALSE(GameManager::isNewGame);
  EXPECT_TRUE(SaveExists(SaveType::BeehiveBeginningLvl)) << "continuing deletes nothing";
  EXPECT_TRUE(SaveExists(SaveType::Game));
  EXPECT_TRUE(InOrder(log.Texts(), {"GameManager awake on: GameManager", "Game settings data loaded!",
                                    "Loading last visited scene", "Loading data.SceneID: " + saved,
                                    "Loaded scene: " + saved + "Scene ID: " + saved, "Game data loaded!"}));
  EXPECT_FALSE(log.Contains("Starting new game in the Game Manager"));
  g.Seconds(0.1f);
  ASSERT_TRUE(gm->sceneData);
  EXPECT_EQ(gm->sceneData->Data.UniqueName, saved);
}

// Anything in place of the game file other than a file naming a level or menu is an unreadable game
// file: reported with the file and the key, kept aside, the good backup used if there is one, else
// play goes on in the first level; never a new game, so no other progress file is deleted.
struct BadGameFileCase {
  const char* name;
  // Puts the bad entry at the given path. It is a function rather than a text because some cases
  // need a folder, a pipe or a link there.
  std::function<void(const fs::path& file)> make;
  std::string reported;     // in the error line, besides the file's path
  bool keptAside = true;    // moved to "<file>.corrupt-1"
  bool goodBackup = false;  // a backup naming the shaft sits beside it
  bool lockFolder = false;  // the folder refuses renames (the file cannot be moved aside)
};

class StartUpBadGameFile : public ::testing::TestWithParam<BadGameFileCase> {};

TEST_P(StartUpBadGameFile, IsReportedKeptAsideAndPlayGoesOnWithEveryOtherFile) {
  const BadGameFileCase& c = GetParam();
  eng::log::Capture log;
  GameWorld g;
  const fs::path file = beehive_test::SaveFile(SaveType::Game);
  const std::string hero =
      "{\"HeroData\": {\"Position\": {\"x\": 1, \"y\": 2, \"z\": 0}, \"isEnteringNewLevel\": false}}";
  beehive_test::WriteSave(SaveType::GameSettings, beehive_test::SettingsJson("GameSettingsData", true, true, "en"));
  beehive_test::WriteSave(SaveType::Hero, hero);
  beehive_test::WriteSave(SaveType::BeehiveBeginningLvl, "{}");
  if (c.goodBackup) beehive_test::WriteFile(file.string() + ".bak", beehive_test::GameJson("lvl_beehiveShaftConveyorLvl"));
  // Has to run before the folder is locked, since it creates an entry in that folder.
  c.make(file);
  // Every case takes the lock, and those that do not need it release it at once. Whether locking
  // worked matters only to the locked cases, which are skipped if it did not.
  beehive_test::LockedFolder lock(g.data.path().string());
  if (c.lockFolder) {
    if (!lock.ok()) GTEST_SKIP() << "this file system cannot lock a folder";
  } else {
    lock.Unlock();
  }

  g->LoadScene("Startup");
  g.Seconds(8);
  // For the cases without a lock this is a second call, so Unlock has to tolerate being repeated.
  lock.Unlock();

  const std::string expectedScene = c.goodBackup ? "lvl_beehiveShaftConveyorLvl" : kFirstLevel;
  ASSERT_FALSE(g.SceneNames().empty());
  EXPECT_EQ(g.SceneNames().front(), expectedScene);
  // The line is the path, a colon and the reason, for example the path followed by:
  // SceneSaveData.SceneID: "lvl_noSuchLevel" is not a level or menu of the scene catalogue.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, file.string() + ": " + c.reported)) << "names the file and the key";
  EXPECT_FALSE(log.Contains("Starting new game in the Game Manager"));
  EXPECT_TRUE(SaveExists(SaveType::Hero)) << "nothing the player saved is lost";
  EXPECT_TRUE(SaveExists(SaveType::BeehiveBeginningLvl));
  EXPECT_EQ(beehive_test::ReadFile(beehive_test::SaveFile(SaveType::Hero)), hero);
  // symlink_status looks at the entry itself. A dangling link that was moved aside still has no
  // target, so a plain exists on its path would follow it and answer false.
  EXPECT_EQ(fs::exists(fs::symlink_status(file.string() + ".corrupt-1")), c.keptAside);
  if (!c.keptAside) {
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "cannot move aside " + file.string()));
  }
  ASSERT_NE(beehive::UIManager::instance(), nullptr);
  EXPECT_TRUE(beehive::UIManager::instance()->isGameInteractionAllowed) << "the screen is uncovered";
}

namespace {
// The scene name is captured by value, because the returned function runs long after the argument
// has gone.
std::function<void(const fs::path&)> GameFileNaming(const std::string& scene) {
  return [scene](const fs::path& f) { beehive_test::WriteFile(f, beehive_test::GameJson(scene)); };
}
const std::string kNotInCatalogue = " is not a level or menu of the scene catalogue";
}  // namespace

// The trailing flags go by position: keptAside, goodBackup, lockFolder. So "true, true" means
// moved aside with a backup to use, and "false, false, true" means a locked folder where the move
// fails. The pipe has no writer, so simply opening it for reading would block; the entry's type
// has to be checked first.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpBadGameFile,
    ::testing::Values(
        BadGameFileCase{"UnknownScene", GameFileNaming("lvl_noSuchLevel"),
                        "SceneSaveData.SceneID: \"lvl_noSuchLevel\"" + kNotInCatalogue},
        BadGameFileCase{"EmptyScene", GameFileNaming(""), "SceneSaveData.SceneID: \"\"" + kNotInCatalogue},
        BadGameFileCase{"StartupScene", GameFileNaming("Startup"), "SceneSaveData.SceneID: \"Startup\"" + kNotInCatalogue},
        BadGameFileCase{"InterfaceScene", GameFileNaming("UI"), "SceneSaveData.SceneID: \"UI\"" + kNotInCatalogue},
        BadGameFileCase{"BackgroundScene", GameFileNaming("lvl_beehiveBeginningLvl_background"),
                        "SceneSaveData.SceneID: \"lvl_beehiveBeginningLvl_background\"" + kNotInCatalogue},
        BadGameFileCase{"UnknownSceneWithAGoodBackup", GameFileNaming("lvl_noSuchLevel"),
                        "SceneSaveData.SceneID: \"lvl_noSuchLevel\"" + kNotInCatalogue, true, true},
        BadGameFileCase{"Folder",
                        [](const fs::path& f) {
                          // The file inside makes the folder non-empty, so a plain remove would
                          // fail on it, while a rename moves it with its content.
                          fs::create_directory(f);
                          beehive_test::WriteFile(f / "inside", "x");
                        },
                        "not a regular file"},
        BadGameFileCase{"Pipe", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }, "not a regular file"},
        BadGameFileCase{"DanglingLink", [](const fs::path& f) { fs::create_symlink(f.string() + ".gone", f); },
                        "not a regular file"},
        BadGameFileCase{"DamagedInALockedFolder", [](const fs::path& f) { beehive_test::WriteFile(f, "{\"SceneSaveData\": "); },
                        "not valid JSON", false, false, true},
        BadGameFileCase{"UnknownSceneInALockedFolder", GameFileNaming("nowhere"),
                        "SceneSaveData.SceneID: \"nowhere\"" + kNotInCatalogue, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A game file that cannot be read (and has no good backup) must not leave the player on a covered
// screen, nor cost the rest of the progress: play goes on in the first level with every other file kept.
TEST(StartUp, AnUnreadableGameFileGoesOnInTheFirstLevelAndKeepsTheOtherFiles) {
  // The third text is valid JSON with a number where the scene name belongs, so it fails on type
  // and not on syntax. The last one is given an explicit length because it starts with a zero
  // byte, at which a string built from the pointer alone would end.
  const std::vector<std::string> damaged = {"{\"SceneSaveData\": {\"SceneID\": ", "", "{\"SceneSaveData\": {\"SceneID\": 5}}",
                                            std::string("\x00\xff\x13garbage", 11)};
  // Each text gets its own log and world, so a message logged for one text cannot satisfy the
  // checks of the next.
  for (const std::string& text : damaged) {
    eng::log::Capture log;
    GameWorld g;
    beehive_test::WriteSave(SaveType::GameSettings, beehive_test::SettingsJson("GameSettingsData", true, true, "en"));
    beehive_test::WriteSave(SaveType::Game, text);
    const std::string hero =
        "{\"HeroData\": {\"Position\": {\"x\": 1, \"y\": 2, \"z\": 0}, \"isEnteringNewLevel\": false}}";
    beehive_test::WriteSave(SaveType::Hero, hero);
    g->LoadScene("Startup");
    g.Seconds(8);
    EXPECT_EQ(g.SceneNames().front(), kFirstLevel) << "damaged text: " << text;
    EXPECT_FALSE(log.Contains("Starting new game in the Game Manager"));
    EXPECT_TRUE(SaveExists(SaveType::Hero)) << "nothing the player saved is lost";
    // This is looked for at warning level, apart from the error line naming file and key that the
    // parameterized test expects.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "The game save file could not be read"));
    ASSERT_NE(beehive::UIManager::instance(), nullptr);
    EXPECT_TRUE(beehive::UIManager::instance()->isGameInteractionAllowed) << "the screen is uncovered";
  }
}

}  // namespace
