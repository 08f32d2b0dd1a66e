// Where the level scene manager places the hero, how it streams scenes and answers the music toggle,
// the camera that follows the hero, and the beehive level's gate flag.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/camera/virtual_camera.h"
#include "game/audio/music_manager.h"
#include "game/camera/camera_follow_hero.h"
#include "game/core/flow/beehive_scene_manager.h"
#include "game/core/game_events.h"
#include "game/core/flow/game_manager.h"
#include "support/game_harness.h"

namespace {

// The placement test compares only x with this point, within 0.05, so the y value takes no part in
// any check.
constexpr eng::Vec2 kSpawn{5.5f, -3.0f};

void Write(const beehive_test::DataFolder& data, const char* file, const std::string& text) {
  beehive_test::WriteFile(beehive_test::DataFile(data, file), text);
}
// Builds the hero save by hand. std::to_string writes six decimals, so 2.0f and -2.5f come out as
// 2.000000 and -2.500000, which JSON reads as plain numbers.
std::string HeroJson(float x, float y, bool entering) {
  return "{\"HeroData\": {\"Position\": {\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
         ", \"z\": 0}, \"isEnteringNewLevel\": " + (entering ? "true" : "false") + "}}";
}
const char* kGameJson = R"({"SceneSaveData": {"SceneID": "lvl_beehiveBeginningLvl"}})";
const char* kLevelJson = R"({"HoneyDragPuzzleData": {"puzzleKeyPosition": {"x": 0, "y": 0, "z": 0},
  "isDragPuzzleLeftClickBarrierActive": false, "isKeyOnActivator": false},
  "BeehiveGatePuzzleData": {"isGatePuzzleSolved": false}})";

struct PlacementCase {
  const char* name;
  // heroFile and levelFile decide whether each file is written at all. entering is stored inside
  // the hero file, so it has no effect in a case where heroFile is false.
  bool heroFile, entering, levelFile;
  bool atSpawn;  // otherwise two units right of the saved point
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// The four cases show that the saved point counts only when both the hero file and the level file
// exist and the hero is not entering a new level. If one of these conditions fails, the hero
// stands at the spawn point.
TEST_P(Placement, TheHeroStandsWhereTheSavesSay) {
  const PlacementCase& c = GetParam();
  beehive_test::DataFolder data;
  // The game save names the level, so the run goes straight into it and the test never has to pass
  // through the main menu. This file is written in every case.
  Write(data, "/game_save.save", kGameJson);
  if (c.heroFile) Write(data, "/hero_save.save", HeroJson(2.0f, -2.5f, c.entering));
  if (c.levelFile) Write(data, "/lvl_beehiveBeginningLvl_save.save", kLevelJson);
  // Opened before the game starts, so that messages logged during start-up are caught too.
  eng::log::Capture log;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started()) << game.app().error();
  ASSERT_TRUE(game.WaitPlayable());
  const eng::Vec3 at = game.Hero()->position();
  if (c.atSpawn) {
    EXPECT_NEAR(at.x, kSpawn.x, 0.05f);
  } else {
    // The saved x is 2.0 and the hero is put two units to its right, so 4.0 is expected.
    EXPECT_NEAR(at.x, 4.0f, 0.05f);
  }
  // Comparing with the flag checks both directions: the message must appear when the file was
  // written and must be absent when it was not. It appears even in the case that enters through an
  // exit, where the data is read but the hero still stands at the spawn point.
  EXPECT_EQ(log.Contains("Loading Hero Data Async"), c.heroFile);
  EXPECT_EQ(log.Contains("Loading Scene Data"), c.levelFile);
  EXPECT_FALSE(log.Contains("Loading Control Activators")) << "no panel file was written";
}

// The lambda turns each case's name into the last part of the test's name, so the names must be
// unique and hold only letters and digits; GoogleTest rejects spaces and dashes there.
INSTANTIATE_TEST_SUITE_P(
    Saves, Placement,
    ::testing::Values(PlacementCase{"FirstVisitWithAHeroFile", true, false, false, true},
                      PlacementCase{"ContinueFromACheckPoint", true, false, true, false},
                      PlacementCase{"EnteringThroughAnExit", true, true, true, true},
                      PlacementCase{"NoHeroFile", false, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The data folder is empty, so the level is reached through the main menu. The event is raised
// first with true and then with false, yet the first raise ends in a pause and the second in
// playback: the test pins the alternation, not the meaning of the argument.
TEST(LevelMusic, TheSettingsToggleAlternatelyPausesAndResumesTheLevelsMusic) {
  beehive_test::DataFolder data;
  eng::log::Capture log;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.PlayFromMainMenu());
  ASSERT_TRUE(game.WaitPlayable());
  beehive::MusicManager* music = beehive::GameManager::instance()->musicManager.get();
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->isMusicOn) << "the level started its music";
  // The index operator of a map adds an empty entry for a missing key, so a clip that was never
  // started shows up as an empty source and is stopped by the assertion on the next line.
  auto source = music->activeMusicAudioSources[music->ClipNameOf(beehive::GameMusic::BeehiveBeginning)];
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->isPlaying());
  beehive::GameEvents::current()->MusicAllowed(true);
  EXPECT_TRUE(log.Contains("isMusicAllowed: True"));
  // The music fades down before it pauses, so the pause is checked only after two seconds. The log
  // line at the end confirms that the volume had reached 0 by then.
  game.Seconds(2);
  EXPECT_TRUE(source->isPaused());
  beehive::GameEvents::current()->MusicAllowed(false);
  EXPECT_TRUE(log.Contains("isMusicAllowed: False"));
  // Resuming needs no such wait: the source must be playing again after 0.2 seconds.
  game.Seconds(0.2f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(beehive_test::InOrder(log.Texts(), {"Music paused. Volume = 0", "Music unpaused. Volume = 0.8"}));
}

TEST(LevelCamera, TheFollowCameraAimsAtTheSpawnedHero) {
  beehive_test::DataFolder data;
  eng::log::Capture log;
  beehive_test::GameRun game(data);
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.PlayFromMainMenu());
  ASSERT_TRUE(game.WaitPlayable());
  auto* follow = game.world().FindObjectOfType<beehive::CameraFollowHero>();
  ASSERT_NE(follow, nullptr);
  // Compares object identity, so a camera following some other object at the same place would
  // fail.
  EXPECT_EQ(follow->followCamera->follow.get(), game.Hero());
  EXPECT_TRUE(log.Contains("Assigned Hero as the follow target for FollowCamera"));
  // Gives the camera a second to reach the hero before their distance is measured.
  game.Seconds(1);
  eng::Camera* cam = eng::Camera::Main();
  ASSERT_NE(cam, nullptr);
  // Only the horizontal distance is limited, to less than 6 units; the vertical offset is left
  // open.
  EXPECT_LT(std::fabs(cam->object().position().x - game.Hero()->position().x), 6.f) << "the hero is in view";
}

// A bare level: a manager, a spawn point and a scene it should stream, already loaded.
class BareLevel : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so the capture exists before the world does
  // and is destroyed after it. Messages from building the harness are therefore recorded as well.
  eng::log::Capture log;
  void SetUp() override { harness.quitAtEnd = true; }
  beehive_test::TestWorld harness{beehive_test::kAudio, beehive_test::ShippedContentDir()};
  // Points into harness and must stay declared after it, because its initializer already uses the
  // harness.
  eng::World* world = &harness.world();
  // The extra text is pasted in right after the Ground object, inside the objects array. Text that
  // is not empty must therefore begin with a comma, or the JSON will not parse.
  void Load(const std::string& extra) {
    world->LoadSceneFromText("Bare", R"({"objects": [
      {"name": "LevelSceneManager", "behaviours": [{"type": "LevelSceneManager", "heroTemplate": "Hero",
        "heroSpawnPoint": "Spawn", "scenesToLoad": ["lvl_beehiveBeginningLvl_background"], "sceneData": "BeehiveSubLvl"}]},
      {"name": "Spawn", "position": [3, 1]},
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5], "behaviours": [{"type": "BoxCollider2D", "size": [40, 1]}]})" +
                                         extra + "]}",
                             eng::LoadSceneMode::Single);
  }
};

TEST_F(BareLevel, AStreamedSceneThatIsAlreadyLoadedIsNotLoadedAgain) {
  Load("");
  // Loaded before the first frame is stepped, so the background is already there when the manager
  // gets to stream its scenes.
  world->LoadScene("lvl_beehiveBeginningLvl_background", eng::LoadSceneMode::Additive);
  world->StepFrames(20, beehive_test::kFrame);
  auto* manager = beehive::LevelSceneManager::instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->IsLevelReady());
  EXPECT_FALSE(log.Contains("Loading scene: lvl_beehiveBeginningLvl_background"));
  int copies = 0;
  // The comparison adds 1 for each scene of that name. Counting is needed because a lookup by name
  // would not reveal a second copy.
  for (eng::Scene* s : world->LoadedScenes()) copies += s->name == "lvl_beehiveBeginningLvl_background";
  EXPECT_EQ(copies, 1);
  ASSERT_TRUE(manager->heroObject);
  EXPECT_TRUE(manager->heroObject->activeSelf());
  EXPECT_TRUE(beehive_test::InOrder(log.Texts(), {"Initializing Hero", "Activating Hero...", "Hero Activated!"}));
}

// Load is not called here, so the world holds only the camera object, whose followCamera field
// refers to the object itself, and there is no hero to find.
TEST_F(BareLevel, ACameraWithoutAHeroWarns) {
  world->LoadSceneFromText("NoHero", R"({"objects": [{"name": "Cam", "behaviours": [
      {"type": "VirtualCamera"}, {"type": "CameraFollowHero", "followCamera": "Cam"}]}]})",
                           eng::LoadSceneMode::Single);
  world->StepFrames(2, beehive_test::kFrame);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Target object not found!"));
}

TEST_F(BareLevel, TheGateFlagStartsClearAndOnlyATrueRaiseSetsIt) {
  // The flag is static and outlives a world. Setting it to true first makes the later check
  // meaningful: it can be false only if the new scene's manager cleared it.
  beehive::BeehiveSceneManager::isGatePuzzleSolved = true;
  world->LoadSceneFromText("Gate", R"({"objects": [
      {"name": "A", "behaviours": [{"type": "BeehiveSceneManager", "rotatorHandle": "Handle"}]},
      {"name": "B", "behaviours": [{"type": "BeehiveSceneManager"}]},
      {"name": "Handle"}]})",
                           eng::LoadSceneMode::Single);
  // Two frames let the managers start up and the surplus one disappear before the world is
  // inspected.
  world->StepFrames(2, beehive_test::kFrame);
  EXPECT_FALSE(beehive::BeehiveSceneManager::isGatePuzzleSolved);
  EXPECT_EQ(world->FindObject("B"), nullptr) << "a second manager removes itself";
  // The handle is switched off but not destroyed, since the lookup still has to return it.
  EXPECT_FALSE(world->FindObject("Handle")->activeSelf());
  beehive::GameEvents::current()->GatePuzzleSolved(false);
  EXPECT_FALSE(beehive::BeehiveSceneManager::isGatePuzzleSolved);
  beehive::GameEvents::current()->GatePuzzleSolved(true);
  EXPECT_TRUE(beehive::BeehiveSceneManager::isGatePuzzleSolved);
  // The flag works as a latch: after false it stays false, after true it becomes true, and this
  // last false no longer clears it.
  beehive::GameEvents::current()->GatePuzzleSolved(false);
  EXPECT_TRUE(beehive::BeehiveSceneManager::isGatePuzzleSolved);
}

}  // namespace
