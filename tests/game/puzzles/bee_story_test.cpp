// The companion bee's story beats as the player meets them on a small level of its own (the level
// creates the hero and the Companion; taps go through the input layer): the jar that frees the bee,
// the jar spot that parks it, and the hive top that takes it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/audio/sfx_manager.h"
#include "game/companion/companion_bee_controller.h"
#include "game/companion/companion_manager.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/core/flow/ui_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/companion_input_manager.h"
#include "game/puzzles/bee_jar_explode_trigger.h"
#include "game/puzzles/bee_spot_to_stay_trigger.h"
#include "game/puzzles/beehive_top_opening_trigger.h"
#include "support/game_harness.h"
#include "support/small_level.h"

namespace {

using beehive::CompanionInputManager;
using beehive::CompanionManager;

// Walk ground (top y = -3) from x = -12 to 16; the hero spawns at x = -2. Roved's jar stands at x = 2,
// a "Fly" area spans x 4..14, y -1..5 with a jar spot at (11, 2); the hive top opens at x = -9 (the
// level's own pieces, from their templates).
std::string Level(bool displayPopup) {
  beehive_test::SmallLevel level;
  level.cameraX = 2;
  level.cameraSize = 8;
  // Dim and InfoPopUp start switched off, so seeing either of them on later means that something
  // opened the popup during the test.
  level.ui = R"({"name": "UI", "behaviours": [{"type": "UIManager"}, {"type": "PopUpController", "overlay": "UI/Dim", "infoPopUp": "UI/InfoPopUp"}],
   "children": [{"name": "Dim", "active": false}, {"name": "InfoPopUp", "active": false}]})";
  level.heroInputLinked = level.interactivesInput = false;
  level.companionInput = true;
  return level.Text(std::string(R"(
  {"name": "Level", "behaviours": [{"type": "LevelSceneManager", "heroTemplate": "Hero", "heroSpawnPoint": "Spawn",
    "companionTemplate": "Companion", "sceneData": "BeehiveShaftConveyorLvl", "boundsMin": [-20, -10], "boundsMax": [20, 10]}]},
  {"name": "Spawn", "position": [-2, -3]},
  {"name": "Ground", "tag": "Walk", "layer": "Ground", "position": [2, -3.5], "behaviours": [{"type": "BoxCollider2D", "size": [28, 1]}]},
  {"template": "RovedJar", "name": "RovedJar", "position": [2, -3], "behaviours": [
     {"type": "BeeJarExplodeTrigger", "displayPopup": )") + (displayPopup ? "true" : "false") + R"(}]},
  {"name": "FlyArea", "tag": "Fly", "position": [9, 2], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [10, 6]}]},
  {"template": "JarSpot", "name": "JarSpot", "position": [11, 1.2], "behaviours": [
     {"type": "BeeSpotToStayTrigger", "disableControlsTopPanel": true}]},
  {"template": "HiveTopOpening", "name": "HiveTop", "position": [-9, -3]})");
}

// Start is called by the test body instead of being SetUp, so a test can choose the popup setting
// and write a save record before the level loads. The raw pointers below refer to objects of the
// current game and are good only until it is reset; the next Start fills them again.
class BeeStory : public ::testing::Test {
 protected:
  void Start(bool displayPopup) {
    // The new world is built before the assignment would drop an old one, so a test that starts
    // twice resets game itself first to keep two worlds from overlapping.
    game = std::make_unique<beehive_test::GameWorld>(beehive_test::ShippedContentDir(), beehive_test::kEverything);
    // The path has to be set before the level loads, because a companion record in this folder is
    // read while the level comes up.
    beehive::SaveSystem::SetPersistentDataPath(data.path().string());
    ASSERT_NE(game->LoadText("BeeStoryLevel", Level(displayPopup)), nullptr);
    // The manager is tested for null first, then asked whether it is ready. The companion and the
    // hero are fetched only after this wait, since the level creates them itself.
    ASSERT_TRUE(game->StepUntil([&] { return LevelManager() && LevelManager()->IsLevelReady(); }, 5));
    companion = LevelManager()->companionObject.get();
    ASSERT_NE(companion, nullptr);
    manager = companion->GetBehaviour<CompanionManager>();
    bee = companion->GetBehaviour<beehive::CompanionBeeController>();
    hero = LevelManager()->heroObject->GetBehaviour<beehive::HeroStateManager>();
    input = CompanionInputManager::instance();
    ASSERT_TRUE(manager && bee && hero && input);
    // No game manager here to hand over the sound player.
    auto* sounds = game->Get<beehive::SFXManager>("Sounds");
    game->Get<beehive::BeeJarExplodeTrigger>("RovedJar")->sfxManager = sounds;
    game->Get<beehive::BeeSpotToStayTrigger>("JarSpot")->sfxManager = sounds;
    game->Get<beehive::BeehiveTopOpeningTrigger>("HiveTop")->sfxManager = sounds;
    // Subscribed once the level is ready, so panelShown holds no events from loading. It keeps the
    // events in order and with repeats, which lets a test demand exactly one event.
    panel = beehive::GameEvents::current()->onControlActivatorsPanelEnabled.Subscribe([this](bool on) { panelShown.push_back(on); });
    game->Seconds(0.5f);  // the hero lands
  }
  void TearDown() override {
    // The handler captures this fixture, so it must come off the hub before the fixture is gone. A
    // null hub means there is nothing to unsubscribe from.
    if (auto* hub = beehive::GameEvents::registered()) hub->onControlActivatorsPanelEnabled.Unsubscribe(panel);
    game.reset();
    // This name is static and outlives the world; left set, it would leak into the next test.
    CompanionInputManager::activeCompanionName.clear();
  }
  beehive::LevelSceneManager* LevelManager() { return beehive::LevelSceneManager::instance(); }
  // The 0.4 s after the tap gives the game time to act on it before the caller looks at any state.
  void TapAt(eng::Vec2 p) {
    game->Tap(p);
    game->Seconds(0.4f);
  }
  // The ground box is centred at y = -3.5 and 1 high, so it spans -4 to -3; a tap at -3.3 lands
  // inside it at any x from -12 to 16.
  void WalkTo(float x) { TapAt({x, -3.3f}); }
  // Compares the real parent in the object tree, so it does not depend on the manager's own
  // isCompanionWithHero flag.
  bool WithHero() { return companion->parent() == hero->companionSlot.get(); }
  // The path must name an existing object, switched on or off, because the result of Find is used
  // without a null test.
  bool Shown(const char* path) { return game->Find(path)->activeSelf(); }
  // Walks the hero into the jar and out again; the bee ends on the hero's slot.
  void FreeTheBee() {
    WalkTo(2);
    ASSERT_TRUE(game->StepUntil([&] { return companion->activeSelf(); }, 5)) << "the hero never reached the jar";
    WalkTo(5.5f);
    // Being on the slot is not enough: the return must be over too, so that a test's next tap does
    // not meet a bee still on its way.
    ASSERT_TRUE(game->StepUntil([&] { return WithHero() && !manager->IsReturning(); }, 8)) << "the bee never reached the hero";
  }

  // The capture exists before Start builds the world, so messages logged during loading can be
  // checked too.
  eng::log::Capture log;
  beehive_test::DataFolder data;
  std::unique_ptr<beehive_test::GameWorld> game;
  eng::Object* companion = nullptr;
  CompanionManager* manager = nullptr;
  beehive::CompanionBeeController* bee = nullptr;
  beehive::HeroStateManager* hero = nullptr;
  CompanionInputManager* input = nullptr;
  eng::Connection panel;
  std::vector<bool> panelShown;
};

TEST_F(BeeStory, WalkingIntoTheJarBurstsItFreesTheBeeAndLeavingItShowsTheInfoPopup) {
  Start(true);
  EXPECT_FALSE(companion->activeSelf()) << "the bee waits in its jar";
  // Raised on purpose: the check after the burst would prove nothing if the flag had been false
  // all along.
  beehive::HeroStateManager::isOnPlatform = true;  // a stale flag from a platform ridden before
  WalkTo(2);
  ASSERT_TRUE(game->StepUntil([&] { return companion->activeSelf(); }, 5)) << "the hero never reached the jar";
  EXPECT_FALSE(Shown("RovedJar/Jar"));
  EXPECT_FALSE(beehive::HeroStateManager::isOnPlatform);
  EXPECT_NEAR(companion->position().x, 2, 1e-4f) << "the bee appears where the jar stood";
  EXPECT_NEAR(companion->position().y, -3, 1e-4f);
  EXPECT_TRUE(manager->isCompanionActive);
  EXPECT_EQ(CompanionInputManager::activeCompanionName, companion->name);
  // Comparing the whole list also fails on a second event, not just on a missing one.
  EXPECT_EQ(panelShown, std::vector<bool>{true}) << "the control panel shows";
  EXPECT_NE(game->Find("JarBurstVFX"), nullptr);
  EXPECT_TRUE(log.Contains("Playing clip 'MiscSFX_JarBreak"));

  // Standing still inside the area must start neither the popup nor the bee's return; both belong
  // to the leaving.
  ASSERT_TRUE(game->StepUntil([&] { return !hero->isMoving; }, 5));
  EXPECT_FALSE(Shown("UI/InfoPopUp")) << "nothing more while the hero stands in the jar";
  EXPECT_FALSE(manager->IsReturning());

  game->Tap({6, -3.3f});  // walk out; the walk itself calls the bee to the hero
  ASSERT_TRUE(game->StepUntil([&] { return Shown("UI/InfoPopUp"); }, 4)) << "the popup once the hero is out";
  // The hero has to be past 2.6 + 0.5 = 3.1, which is more than 1.1 units right of the jar at x =
  // 2.
  EXPECT_GT(hero->object().position().x, 2.6f + 0.5f) << "not before the hero left the jar's area";
  EXPECT_TRUE(Shown("UI/Dim"));
  EXPECT_FALSE(*beehive::services::GameInteractionAllowed()) << "the popup holds the touches";
  // The order matters here: the jar object is still on when the popup opens and goes off within
  // the next 1.2 s.
  EXPECT_TRUE(Shown("RovedJar"));
  ASSERT_TRUE(game->StepUntil([&] { return !Shown("RovedJar"); }, 1.2f)) << "the jar's trigger switches itself off";
  ASSERT_TRUE(game->StepUntil([&] { return WithHero(); }, 3)) << "the bee rides with the hero";
  EXPECT_FALSE(manager->isCompanionStatic);
}

TEST_F(BeeStory, WithoutThePopupAnyBodyLeavingTheJarReturnsTheBeeAndRemovesTheTrigger) {
  Start(false);
  WalkTo(2);
  ASSERT_TRUE(game->StepUntil([&] { return companion->activeSelf(); }, 5));
  // Set by hand so that the later check shows the leaving itself clears it.
  manager->isCompanionStatic = true;
  // A pebble rolls out of the jar's area: not the hero, still a leaving.
  ASSERT_NE(game->world().LoadSceneFromText("Pebble", R"({"objects": [{"name": "Pebble", "position": [2.3, -2.6],
    "behaviours": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 0.1}]}]})",
                                            eng::LoadSceneMode::Additive),
            nullptr);
  // The pebble must first be noticed inside the area, or moving it away would not count as a
  // leaving. The hero's walk ends at x = 2, still inside, so the leaving that follows is the
  // pebble's.
  game->Frames(3);
  game->Find("Pebble")->SetPosition({8, -2.6f, 0});
  ASSERT_TRUE(game->StepUntil([&] { return !Shown("RovedJar"); }, 1));
  EXPECT_TRUE(manager->IsReturning());
  EXPECT_FALSE(manager->isCompanionStatic);
  // Long enough for the bee to reach the hero, and for a popup to show up if one were coming.
  game->Seconds(2);
  EXPECT_FALSE(Shown("UI/InfoPopUp")) << "this jar shows no popup";
  EXPECT_TRUE(WithHero());
}

// No save record keeps the jar: the companion record a continue loads tells whether this jar has burst.
TEST_F(BeeStory, AContinueWithTheBeeSavedFreeLeavesTheJarBrokenAndItsTriggerOff) {
  struct Row {
    const char* record;
    bool jarWhole;
  };
  // The first two rows differ in isWithHero and isStatic yet both leave the jar broken, so neither
  // field decides. The third is inactive and the fourth is active but belongs to another
  // companion; both leave the jar whole.
  const Row rows[] = {
      {R"({"CompanionData": {"companionID": 1, "companionName": "Companion", "isActive": true, "isWithHero": true,
          "isStatic": false, "currentPosition": {"x": -4, "y": -3, "z": 0}}})", false},
      {R"({"CompanionData": {"companionID": 1, "companionName": "Companion", "isActive": true, "isWithHero": false,
          "isStatic": true, "currentPosition": {"x": 6, "y": 1, "z": 0}}})", false},
      {R"({"CompanionData": {"companionID": 1, "companionName": "Companion", "isActive": false, "isWithHero": false,
          "isStatic": false, "currentPosition": {"x": 0, "y": 0, "z": 0}}})", true},
      {R"({"CompanionData": {"companionID": 2, "companionName": "Other", "isActive": true, "isWithHero": true,
          "isStatic": false, "currentPosition": {"x": -4, "y": -3, "z": 0}}})", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.record);
    // The unnamed stream closes at the end of this statement, so the record is fully on disk
    // before Start reads it. Opening it also empties the file of the row before.
    std::ofstream(beehive_test::DataFile(data, "/companion_save.save"), std::ios::binary) << row.record;
    // An ASSERT inside Start leaves only Start; this wrapper ends the test as well, before
    // pointers from a half-started level are used.
    ASSERT_NO_FATAL_FAILURE(Start(true));
    EXPECT_EQ(Shown("RovedJar"), row.jarWhole);
    EXPECT_EQ(Shown("RovedJar/Jar"), row.jarWhole);
    if (row.jarWhole) {
      WalkTo(2);
      EXPECT_TRUE(game->StepUntil([&] { return log.Contains("Playing clip 'MiscSFX_JarBreak"); }, 5)) << "the jar still bursts";
    } else {
      EXPECT_TRUE(log.Contains("Bee jar: the bee is already free; the jar stays broken"));
      // Cleared so that the search below covers only this walk into the jar.
      log.Clear();
      WalkTo(2);
      game->Seconds(1.0f);
      EXPECT_FALSE(log.Contains("Playing clip 'MiscSFX_JarBreak")) << "a broken jar bursts no more";
    }
    // The world goes first and the log is cleared after it, so no message of this row, even one
    // from shutting down, can satisfy a check in the next.
    game.reset();
    log.Clear();
  }
}

TEST_F(BeeStory, TheBeeFlownIntoTheJarSpotIsParkedThereAndControlGoesBackToTheHero) {
  Start(false);
  FreeTheBee();
  TapAt(game->PointOf(*companion));  // take the bee
  // From here taps steer the bee, which is why the next one can send it to a point in the air.
  ASSERT_TRUE(input->isCompanionActionsAllowed);
  // Bursting the jar has already shown the panel; without this the list would not start at the
  // spot's own event.
  panelShown.clear();
  TapAt({11, 2});  // into the jar spot
  ASSERT_TRUE(game->StepUntil([&] { return game->Get<beehive::BeeSpotToStayTrigger>("JarSpot")->IsParking(); }, 8))
      << "the bee never reached the spot; it is at " << companion->position().x << ", " << companion->position().y;
  EXPECT_EQ(panelShown, std::vector<bool>{false}) << "this spot hides the control panel";
  EXPECT_TRUE(log.Contains("Playing clip 'RovedSFX_Fly"));
  EXPECT_TRUE(Shown("JarSpot/JarEmpty"));
  // Times run from the moment parking began: by 0.55 s the bee is hidden and the filled jar has
  // replaced the empty one, and by 0.55 + 0.25 = 0.8 s the glow is on and the bee counts as
  // static.
  game->Seconds(0.55f);
  EXPECT_FALSE(companion->activeSelf()) << "the bee rolled into the jar";
  EXPECT_FALSE(Shown("JarSpot/JarEmpty"));
  EXPECT_TRUE(Shown("JarSpot/JarFilled"));
  game->Seconds(0.25f);
  EXPECT_TRUE(Shown("JarSpot/Glow"));
  EXPECT_TRUE(log.Contains("Bee inside jar"));
  EXPECT_TRUE(manager->isCompanionStatic);
  // The target is taken from where the hero stands now, so the tap always asks for a real walk of
  // three units.
  const float heroX = hero->object().position().x;
  WalkTo(heroX - 3);
  ASSERT_TRUE(game->StepUntil([&] { return hero->isMoving; }, 1)) << "the hero walks on a tap";
  EXPECT_FALSE(companion->activeSelf()) << "the bee stays in its jar";
}

TEST_F(BeeStory, TheHiveTopTakesTheBeeRidingWithTheHeroIntoItsOpeningOnce) {
  Start(false);
  FreeTheBee();
  panelShown.clear();
  WalkTo(-9);
  auto* top = game->Get<beehive::BeehiveTopOpeningTrigger>("HiveTop");
  ASSERT_TRUE(game->StepUntil([&] { return top->isBeehiveOpen; }, 20)) << "the hero and the bee never reached the hive top";
  EXPECT_TRUE(Shown("HiveTop/Dome/Opening"));
  EXPECT_TRUE(Shown("HiveTop/ClickBlocker"));
  EXPECT_EQ(companion->parent(), nullptr) << "off the hero";
  EXPECT_FALSE(manager->isCompanionActive);
  EXPECT_FALSE(manager->isCompanionWithHero);
  EXPECT_TRUE(manager->isCompanionStatic);
  // Read as soon as the hive has opened and before more frames run, because the arc is measured
  // from this point.
  const eng::Vec3 start = companion->position();
  const eng::Vec3 opening = game->Find("HiveTop/Dome/Opening")->position();
  const eng::Vec3 end{opening.x, opening.y + 0.3f, 0};
  // The flight: an arc one unit above the straight line, eased in (cubic), over 1 s.
  float highestAboveLine = -1;
  while (top->IsFlying()) {
    game->Frames(1);
    if (!companion->activeSelf()) break;
    const eng::Vec3 p = companion->position();
    // c is the share of the way covered in x, so the easing in time drops out of the measurement.
    // With a start at (-8, -2) and an end at (-9, -1), a bee at x = -8.5 gives c = 0.5 and a line
    // height of -1.5; at y = -0.5 it is 1 above the line. A nearly vertical flight uses c = 0 to
    // avoid dividing by almost nothing.
    const float c = std::fabs(end.x - start.x) > 1e-4f ? (p.x - start.x) / (end.x - start.x) : 0;
    highestAboveLine = std::max(highestAboveLine, p.y - (start.y + (end.y - start.y) * c));
  }
  // The peak is sampled once a frame and may fall between two samples, hence the tolerance. Had no
  // frame been sampled, the starting value of -1 would fail here.
  EXPECT_NEAR(highestAboveLine, 1.0f, 0.05f);
  EXPECT_FALSE(companion->activeSelf()) << "put away at the end of the flight";
  EXPECT_NEAR(companion->position().x, end.x, 1e-3f);
  EXPECT_NEAR(companion->position().y, end.y, 1e-3f);
  EXPECT_TRUE(log.Contains("Panel should disable"));
  EXPECT_TRUE(log.Contains("Playing clip 'PuzzleActionsSFX_PuzzleSolved"));
  EXPECT_EQ(panelShown, std::vector<bool>{false});

  // A second visit does nothing.
  companion->SetActive(true);
  // The bee and the opening are put back by hand to their state before the first visit, so a
  // repeat would visibly change them.
  manager->isCompanionStatic = false;
  game->Find("HiveTop/Dome/Opening")->SetActive(false);
  WalkTo(-4);
  game->Seconds(3);
  // The bee is placed straight on the hive after the hero has walked away, so it enters the area
  // anew.
  companion->SetPosition(game->Find("HiveTop")->position());
  game->Seconds(0.5f);
  EXPECT_FALSE(Shown("HiveTop/Dome/Opening"));
  EXPECT_FALSE(manager->isCompanionStatic);
  // The list was not cleared after the first visit, so the single false is still that one and the
  // second visit added nothing.
  EXPECT_EQ(panelShown, std::vector<bool>{false});
}

}  // namespace
