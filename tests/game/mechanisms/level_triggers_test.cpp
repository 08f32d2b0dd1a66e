// Level exits, level-entry flags and check points, each on a small scene of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "game/audio/sfx_manager.h"
#include "game/hero/hero_state_manager.h"
#include "game/mechanisms/check_point_trigger.h"
#include "game/mechanisms/hero_enters_new_level_trigger.h"
#include "game/mechanisms/level_transition_trigger.h"
#include "game/persistence/save_system.h"
#include "support/game_harness.h"

namespace {

using beehive::LevelTransitionTrigger;

// PassesLayerTest takes a layer number and a bit mask, and compares the number with the mask's
// base-2 logarithm cut to a whole number. It is not the usual test of whether the layer's bit is
// set, so a mask meant to hold several layers will not admit them all.
TEST(LayerTest, TheObjectsLayerMustBeTheMasksOneLayer) {
  struct Case {
    int layer, mask;
    bool passes;
  };
  // 64 gives 6 and 512 gives 9. 127 gives 6.99, cut to 6, so layer 6 passes, while 128 gives 7 and
  // fails. The masks 0 and -1 have no usable logarithm and must match nothing, even though -1 has
  // every bit set.
  const Case cases[] = {{6, 64, true}, {6, 32, false}, {7, 64, false}, {0, 1, true}, {0, 0, false},
                        {6, 127, true} /* log2 truncated */, {6, 128, false}, {9, 512, true}, {3, -1, false}};
  eng::World world;
  eng::Object* o = world.CreateObject("O");
  for (const Case& c : cases) {
    o->layer = c.layer;
    EXPECT_EQ(LevelTransitionTrigger::PassesLayerTest(*o, c.mask), c.passes) << c.layer << " in " << c.mask;
  }
}

// An exit with a portal, a leaving object on the hero's layer and a sound player.
class Exit : public beehive_test::HeroWorld {
 protected:
  // The trigger covers x 7.5 to 8.5 and Leaver 6.75 to 7.25, so they do not touch at the start and
  // the tests decide when the entry happens. Mask 64 stands for layer 6, which Leaver has to be on
  // to pass.
  std::string SceneText() const override {
    return R"({"objects": [
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5], "behaviours": [{"type": "BoxCollider2D", "size": [40, 1]}]},
      {"name": "Sounds", "behaviours": [{"type": "SFXManager", "soundListsFile": "sounds/sfx_sound_lists.json"}]},
      {"name": "Exit", "position": [8, 0], "behaviours": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 3]},
        {"type": "LevelTransitionTrigger", "exitingObjectLayer": 64, "exitBlocker": "Blocker", "doActionsWithExitingObject": true,
         "deactivateCollidingObject": true, "deactivateCollidingObjectAfter": 0.5, "moveExitingObjectTo": "Exit/Center",
         "isHerePortal": true, "portal": "Exit/Portal", "portalSfxName": "Portal", "sfxName": "PuzzleLevelFinished"}],
       "children": [{"name": "Center", "position": [0.5, 0]}, {"name": "Portal", "active": false}]},
      {"name": "Blocker", "active": false},
      {"name": "Leaver", "layer": "Hero", "position": [7, 0], "behaviours": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})";
  }
  void SetUp() override {
    // The base class has to build the world first, since every lookup below searches it.
    HeroWorld::SetUp();
    exit = world->FindObjectOfType<LevelTransitionTrigger>();
    ASSERT_NE(exit, nullptr);
    exit->sfxManager = world->FindObjectOfType<beehive::SFXManager>();
    leaver = world->FindObject("Leaver");
    ASSERT_NE(leaver, nullptr);
  }
  // Calls the trigger's handler directly, so entry effects can be checked before any frame runs.
  void Enter() { exit->OnTriggerEnter2D(leaver->GetBehaviour<eng::Collider2D>()); }
  LevelTransitionTrigger* exit = nullptr;
  eng::Object* leaver = nullptr;
};

TEST_F(Exit, APortalPlaysItsSoundOnEntryAndTheExitSoundWhenTheObjectArrives) {
  Enter();
  EXPECT_TRUE(world->FindObject("Blocker")->activeSelf()) << "the way back is shut";
  EXPECT_TRUE(world->FindObject("Exit/Portal")->activeSelf());
  EXPECT_TRUE(log.Contains("Playing clip 'MiscSFX_Portal"));
  // With a portal the exit sound is held back until the object arrives; only the portal's own
  // sound plays on entry.
  EXPECT_FALSE(log.Contains("Playing clip 'PuzzleActionsSFX_"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no GameManager")) << "a missing manager is named, play goes on";
  // Goes past the 0.5 s of deactivateCollidingObjectAfter. By then Leaver has been moved to
  // Center, at 8 + 0.5 = 8.5, and hidden, and the portal is closed again.
  Seconds(0.7f);
  EXPECT_FALSE(leaver->activeSelf());
  EXPECT_NEAR(leaver->position().x, 8.5f, 0.01f);
  EXPECT_FALSE(world->FindObject("Exit/Portal")->activeSelf());
  EXPECT_TRUE(log.Contains("Playing clip 'PuzzleActionsSFX_PuzzleLevelFinished"));
}

TEST_F(Exit, WithoutDeactivationTheLeavingObjectIsLeftAlone) {
  // The target is still set, so this shows that the flag governs the move as well as the hiding.
  exit->deactivateCollidingObject = false;
  Enter();
  Seconds(1);
  EXPECT_TRUE(leaver->activeSelf());
  EXPECT_NEAR(leaver->position().x, 7, 0.01f);
}

TEST_F(Exit, WithoutATargetTheObjectIsHiddenAfterTheDelay) {
  exit->moveExitingObjectTo = nullptr;
  exit->isHerePortal = false;
  exit->playSfx = true;
  Enter();
  EXPECT_TRUE(log.Contains("Playing clip 'PuzzleActionsSFX_PuzzleLevelFinished")) << "a plain exit sounds on entry";
  EXPECT_FALSE(log.Contains("Playing clip 'MiscSFX_Portal"));
  // 0.3 s is short of the 0.5 s delay and the second step, to 0.6 s, is past it.
  Seconds(0.3f);
  EXPECT_TRUE(leaver->activeSelf());
  Seconds(0.3f);
  EXPECT_FALSE(leaver->activeSelf());
}

TEST_F(Exit, OtherLayersPassThrough) {
  leaver->layer = 0;
  Enter();
  EXPECT_FALSE(world->FindObject("Blocker")->activeSelf());
  EXPECT_FALSE(log.Contains("Playing clip"));
}

TEST_F(Exit, TheEntryTriggerSetsTheHerosLevelCrossingFlag) {
  // Used without an owning object: the handler needs only these two fields and the collider passed
  // in.
  beehive::HeroEntersNewLevelTrigger trigger;
  trigger.heroObjectLayer = 64;
  auto* heroCollider = heroObject->GetBehaviour<eng::Collider2D>();
  // Going back to false shows that the trigger copies its value into the hero in both directions
  // and does not merely raise the flag.
  for (bool value : {false, true, false}) {
    trigger.isEnteringNewLvl = value;
    trigger.OnTriggerEnter2D(heroCollider);
    EXPECT_EQ(hero->isEnteringNewLevel, value);
  }
  // Mask 32 means layer 5. The hero's flag was left false and the trigger now carries true, so a
  // wrongly accepted entry would show.
  trigger.heroObjectLayer = 32;
  trigger.isEnteringNewLvl = true;
  trigger.OnTriggerEnter2D(heroCollider);
  EXPECT_FALSE(hero->isEnteringNewLevel) << "another layer changes nothing";
}

class CheckPoint : public beehive_test::HeroWorld {
 protected:
  std::string SceneText() const override {
    return R"({"objects": [
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5], "behaviours": [{"type": "BoxCollider2D", "size": [40, 1]}]},
      {"name": "CheckPoint", "position": [5, 0], "behaviours": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 3]},
        {"type": "CheckPointTrigger", "saveSign": "CheckPoint/Sign", "sceneDataToSave": "BeehiveSubLvl"}],
       "children": [{"template": "CheckPointSign", "name": "Sign"}]}]})";
  }
  void SetUp() override {
    // Set before the world starts, so that anything saved or loaded during start-up already uses
    // this test's own folder.
    beehive::SaveSystem::SetPersistentDataPath(data.path().string());
    HeroWorld::SetUp();
    trigger = world->FindObjectOfType<beehive::CheckPointTrigger>();
    ASSERT_NE(trigger, nullptr);
    sign = world->FindObject("CheckPoint/Sign")->GetBehaviourInChildren<eng::Animator>();
    ASSERT_NE(sign, nullptr);
  }
  beehive_test::DataFolder data;
  beehive::CheckPointTrigger* trigger = nullptr;
  eng::Animator* sign = nullptr;
};

TEST_F(CheckPoint, OnlyTheHeroSavesAndTheSignLightsUpAfterTheLastFile) {
  eng::Object* stranger = world->CreateObject("Stranger");
  auto* strangerCollider = stranger->AddBehaviour<eng::BoxCollider2D>();
  trigger->OnTriggerEnter2D(strangerCollider);
  // Saving is spread over frames, so a wrongly started save gets time to reach the disk before the
  // check.
  Seconds(0.5f);
  EXPECT_FALSE(std::filesystem::exists(data.path() / "hero_save.save"));

  trigger->OnTriggerEnter2D(heroObject->GetBehaviour<eng::Collider2D>());
  // The limit of 120 frames makes a save that never finishes fail the assertion below instead of
  // hanging the test.
  for (int i = 0; i < 120 && !trigger->lastSave().IsDone(); ++i) world->Step(beehive_test::kFrame);
  ASSERT_TRUE(trigger->lastSave().IsDone());
  EXPECT_TRUE(sign->GetBool("isActivated"));
  for (const char* f : {"hero_save.save", "game_save.save", "settings_controlActivatorsPanel_save.save",
                        "lvl_beehiveSubLvl_save.save"})
    EXPECT_TRUE(std::filesystem::exists(data.path() / f)) << f;
  EXPECT_FALSE(std::filesystem::exists(data.path() / "companion_save.save"));
  EXPECT_TRUE(beehive_test::InOrder(log.Texts(), {"Hero data saved!", "Game data saved!", "Control Activators Panel data saved!",
                                           "Beehive sub Level data saved!"}));
  // The sign's flag is only a short pulse: set when the save is done, cleared again within 0.3 s.
  Seconds(0.3f);
  EXPECT_FALSE(sign->GetBool("isActivated"));
  // A level without the log raft writes its record as "no raft saved", which no raft takes up.
  EXPECT_NE(beehive_test::ReadFile(data.path() / "lvl_beehiveSubLvl_save.save").find("\"logID\": -1"), std::string::npos);
}

TEST_F(CheckPoint, EveryEntrySavesAgain) {
  auto* collider = heroObject->GetBehaviour<eng::Collider2D>();
  trigger->OnTriggerEnter2D(collider);
  Seconds(1);
  // Moves the hero between the saves so that the position kept at the end can only have come from
  // the second one.
  heroObject->SetPosition({2, 0, 0});
  Seconds(0.1f);
  trigger->OnTriggerEnter2D(collider);
  Seconds(1);
  int saves = 0;
  // The comparison yields 0 or 1, so the sum counts the matching lines.
  for (const std::string& line : log.Texts()) saves += line == "Hero data saved!";
  EXPECT_EQ(saves, 2);
  EXPECT_NEAR(beehive::SaveSystem::_saveHeroData.HeroData.Position.x, heroObject->position().x, 0.05f);
}

}  // namespace

// A file that cannot be written (its temporary name is taken by a folder) ends the check point's
// saving there: the files before it are saved, it and the ones after are not, the sign stays dark and
// one error names the file.
TEST_F(CheckPoint, SavingEndsAtTheFirstFileThatCannotBeWritten) {
  struct Case {
    const char* blocked;
    std::vector<const char*> saved;
    std::vector<const char*> notSaved;
  };
  // The files are listed in saving order: hero, game, settings, level. Blocking game_save.save,
  // for example, leaves only the hero file before the break and puts the other three in notSaved.
  const Case cases[] = {
      {"hero_save.save", {}, {"hero_save.save", "game_save.save", "settings_controlActivatorsPanel_save.save", "lvl_beehiveSubLvl_save.save"}},
      {"game_save.save", {"hero_save.save"}, {"game_save.save", "settings_controlActivatorsPanel_save.save", "lvl_beehiveSubLvl_save.save"}},
      {"lvl_beehiveSubLvl_save.save", {"hero_save.save", "game_save.save", "settings_controlActivatorsPanel_save.save"}, {"lvl_beehiveSubLvl_save.save"}},
  };
  // Looked up with at(), which throws on an unknown key, so a file added to the cases needs its
  // message here too.
  const std::map<std::string, std::string> messages = {
      {"hero_save.save", "Hero data saved!"},
      {"game_save.save", "Game data saved!"},
      {"settings_controlActivatorsPanel_save.save", "Control Activators Panel data saved!"},
      {"lvl_beehiveSubLvl_save.save", "Beehive sub Level data saved!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocked);
    // Clears the saved files and the blocking folder of the previous case, which would otherwise
    // spoil the checks. It has to come before the new blocking folder is made; that call also
    // recreates the data folder.
    std::filesystem::remove_all(data.path());
    std::filesystem::create_directories(data.path() / (std::string(c.blocked) + ".tmp"));
    log.Clear();
    trigger->OnTriggerEnter2D(heroObject->GetBehaviour<eng::Collider2D>());
    for (int i = 0; i < 120 && !trigger->lastSave().IsDone(); ++i) world->Step(beehive_test::kFrame);
    // A failed save must still report itself done, or whoever waits on it would wait for good.
    ASSERT_TRUE(trigger->lastSave().IsDone());
    for (const char* f : c.saved) {
      EXPECT_TRUE(std::filesystem::is_regular_file(data.path() / f)) << f;
      EXPECT_TRUE(log.Contains(eng::LogLevel::Message, messages.at(f))) << f;
    }
    for (const char* f : c.notSaved) {
      EXPECT_FALSE(std::filesystem::exists(data.path() / f)) << f;
      EXPECT_FALSE(log.Contains(messages.at(f))) << f;
    }
    // Exactly one error: the files skipped after the failure add none of their own.
    EXPECT_EQ(log.CountOf(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, (data.path() / c.blocked).string() + ": not saved"));
    EXPECT_FALSE(sign->GetBool("isActivated"));
  }
}
