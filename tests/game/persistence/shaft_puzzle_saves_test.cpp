// The shaft's fish, conveyor and toggle switch written to the level file by the live save managers and
// continued from it on a second start of the same small level; a damaged member is named with the file
// and the level plays from its authored state.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/surface_effector2d.h"
#include "game/core/game_events.h"
#include "game/input/hero_input_links.h"
#include "game/mechanisms/object_explode.h"
#include "game/mechanisms/toggle_switch_controller.h"
#include "game/persistence/beehive_conveyor_sav_load_manager.h"
#include "game/persistence/beehive_shaft_toggle_switch_save_load_manager.h"
#include "game/persistence/fish_save_load_manager.h"
#include "game/persistence/save_system.h"
#include "game/puzzles/conveyor_controller.h"
#include "game/puzzles/fish_controller.h"
#include "game/puzzles/shaft_puzzle_scene.h"
#include "support/game_harness.h"

namespace {

using beehive::SaveSystem;
using beehive::SaveType;
using nlohmann::json;

// Plays a small shaft level, saves it from the live objects, tears the world down and builds it
// again, then loads the file into the fresh level. Between the two starts the data folder stays
// while the static records are cleared, so the file is the only link between them. Switch presses
// are recorded from the event hub, because the conveyor is restored through a simulated press and
// their number matters. The fish's place here must agree with the one in the scene text below.
constexpr eng::Vec3 kFishAuthored{-6, 2, 0};

// The conveyor level with the fish on a ledge, the toggle switch's jar and fly area, and the three
// managers.
std::string SavesScene() {
  // The added text begins with a comma because it continues the object list of the conveyor scene.
  return shafttest::ConveyorScene(R"(,
    {"name": "Ledge", "layer": "Ground", "position": [-6, 1.2], "behaviours": [{"type": "BoxCollider2D", "size": [2, 0.4]}]},
    {"name": "Fish", "template": "Fish", "position": [-6, 2]},
    {"name": "JarFilled", "position": [8, -2]},
    {"name": "FlyArea", "tag": "Fly", "position": [8, -1]},
    {"name": "ConveyorSaves", "behaviours": [{"type": "BeehiveConveyorSavLoadManager", "conveyorController": "Conveyor"}]},
    {"name": "ToggleSaves", "behaviours": [{"type": "BeehiveShaftToggleSwitchSaveLoadManager", "toggleSwitchController": "ToggleSwitch"}]})");
}

class ShaftPuzzleSaves : public ::testing::Test {
 protected:
  // The data path is set before the level starts, so no save or load can reach another folder.
  void SetUp() override {
    SaveSystem::SetPersistentDataPath(data.path().string());
    Start();
  }
  void TearDown() override {
    Stop();
    // These flags are static and outlive the world; left set, they would make the next test begin
    // with a solved puzzle.
    beehive::FishController::isFishPuzzleSolved = false;
    beehive::ToggleSwitchController::isBeeReleased = false;
  }
  void Start() {
    // Without this a second start could find the first one's values in memory and pass without
    // reading the file.
    SaveSystem::_saveBeehiveShaftConveyorData = {};
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    ASSERT_NE(harness->LoadText("Shaft", SavesScene()), nullptr);
    // The toggle switch's burst and fly area are the scene's to name.
    auto* toggle = harness->Get<beehive::ToggleSwitchController>("ToggleSwitch");
    toggle->flyCollider = harness->Find("FlyArea");
    harness->Get<beehive::ObjectExplode>("ToggleSwitch")->objectToExplode = harness->Find("JarFilled");
    // Lets the level start up and the fish settle on its ledge before anything is measured.
    harness->Seconds(0.5f);
    conveyor = harness->Get<beehive::ConveyorController>("Conveyor");
    auto* hub = beehive::GameEvents::current();
    // Subscribed after the settling time, so the list holds only presses made from here on.
    hub->onSwitchBtnClick.Subscribe(&presses, &Presses::Press);
  }
  void Stop() {
    // The hub is taken only if one is registered, and the handler is removed while the world still
    // exists.
    if (auto* hub = beehive::GameEvents::registered()) hub->onSwitchBtnClick.Unsubscribe(&presses, &Presses::Press);
    harness.reset();
  }
  // A second start of the level, as the game finds it.
  void Restart() {
    Stop();
    // Counts begin anew, so a press made before the restart is not taken for one made by the load.
    presses.ids.clear();
    Start();
  }
  std::filesystem::path LevelFile() const { return SaveSystem::GetFileName(SaveType::BeehiveShaftConveyorLvl); }
  bool SaveLevel() {
    auto task = SaveSystem::SaveAsync(SaveType::BeehiveShaftConveyorLvl);
    return harness->StepUntil([&] { return task.IsDone(); }, 2);
  }
  bool LoadLevel() {
    auto task = SaveSystem::LoadAsync(SaveType::BeehiveShaftConveyorLvl);
    return harness->StepUntil([&] { return task.IsDone(); }, 2);
  }
  // The helpers look their objects up on each call, because a restart replaces them all and a kept
  // reference would dangle.
  eng::Object& Fish() { return *harness->Find("Fish"); }
  eng::Rigidbody2D& FishBody() { return *Fish().GetBehaviour<eng::Rigidbody2D>(); }
  beehive::ToggleSwitchController& Toggle() { return *harness->Get<beehive::ToggleSwitchController>("ToggleSwitch"); }
  bool BeltRunning() { return harness->Get<eng::SurfaceEffector2D>("Belt")->enabled(); }
  // Returns void because ASSERT_TRUE leaves the function without a value. The short wait
  // afterwards gives the cog time to settle in its slot.
  void PushTheCogIn() {
    harness->Get<eng::Rigidbody2D>("Cog")->SetVelocity({4, 0});
    ASSERT_TRUE(harness->StepUntil([&] { return conveyor->isActivatorPlaced; }, 3));
    harness->Seconds(0.3f);
  }
  void PressConveyorSwitch() {
    harness->TapObject("ConveyorSwitch");
    harness->Seconds(0.1f);
  }

  struct Presses {
    std::vector<int> ids;
    void Press(int id) { ids.push_back(id); }
  };

  // Declared before the harness, so it records both starts of a test.
  eng::log::Capture log;
  beehive_test::DataFolder data;
  std::unique_ptr<beehive_test::TestWorld> harness;
  beehive::ConveyorController* conveyor = nullptr;
  Presses presses;
};

TEST_F(ShaftPuzzleSaves, TheSolvedShaftIsSavedFromTheLiveObjectsAndASecondStartContinuesFromIt) {
  // Play: the cog in, the belt on, the fish landed on the belt far away, the toggle plugged and flipped.
  PushTheCogIn();
  PressConveyorSwitch();
  ASSERT_TRUE(BeltRunning());
  beehive::FishController::isFishPuzzleSolved = true;
  // A kinematic body ignores gravity, so the fish is still exactly at (5, 0.5) when the save reads
  // it.
  FishBody().SetBodyType(eng::BodyType::Kinematic);
  Fish().SetPosition({5, 0.5f, 0});
  FishBody().SetMass(0.2f);
  beehive::GameEvents::current()->SwitchActivatorPlaced(52);  // Dorur's cutscene plugs it
  harness->TapObject("ToggleSwitch");
  ASSERT_TRUE(harness->StepUntil([&] { return beehive::ToggleSwitchController::isBeeReleased; }, 1));
  harness->Seconds(1);
  ASSERT_TRUE(SaveLevel());

  const json file = json::parse(beehive_test::ReadFile(LevelFile()));
  std::vector<std::string> members;
  for (auto it = file.begin(); it != file.end(); ++it) members.push_back(it.key());
  // The raw text is needed for the order of the members: the parsed object keeps its keys sorted
  // by name, so it cannot show how the file was written.
  const std::string text = beehive_test::ReadFile(LevelFile());
  EXPECT_LT(text.find("\"FishData\""), text.find("\"BeehiveShaftToggleSwitchData\""));
  EXPECT_LT(text.find("\"BeehiveShaftToggleSwitchData\""), text.find("\"VezuvizaData\""));
  EXPECT_LT(text.find("\"VezuvizaData\""), text.find("\"BeehiveConveyorData\""));
  EXPECT_LT(text.find("\"BeehiveConveyorData\""), text.find("\"BeehiveEscalatorData\""));
  EXPECT_EQ(members.size(), 5u);
  // The mass is a float, yet it has to be written as 0.2 and not with the extra digits of its
  // wider form, or the comparison with the parsed 0.2 would fail.
  EXPECT_EQ(file["FishData"], json::parse(R"({"isFishPuzzleSolved": true, "fishPosition": {"x": 5.0, "y": 0.5, "z": 0.0}, "fishMass": 0.2})"));
  EXPECT_EQ(file["BeehiveShaftToggleSwitchData"], json::parse(R"({"isActivatorEnabled": true, "isSwitchToggled": true, "isBeeReleased": true})"));
  EXPECT_EQ(file["BeehiveConveyorData"], json::parse(R"({"switchActivatorID": 51, "isSwitchActivatorGroundActive": false, "isActivatorPlaced": true, "isConveyorActivated": true})"));

  // A second start: everything as authored, then the file puts the shaft back.
  Restart();
  // Shows that the new level really begins unsolved, so the state found after the load is not a
  // leftover.
  ASSERT_FALSE(conveyor->isActivatorPlaced);
  ASSERT_FALSE(beehive::ToggleSwitchController::isBeeReleased);
  ASSERT_TRUE(LoadLevel());
  EXPECT_TRUE(log.Contains("Beehive Shaft Conveyor Level data loaded!"));

  EXPECT_TRUE(beehive::FishController::isFishPuzzleSolved);
  EXPECT_TRUE(beehive::HeroInputLinks::FishPuzzleSolved()) << "the hero input hears it too";
  EXPECT_EQ(Fish().position(), (eng::Vec3{5, 0.5f, 0}));
  EXPECT_FLOAT_EQ(FishBody().mass, 0.2f);

  // The belt is switched by a press event with id 51. A second press would turn it off again, and
  // the toggle switch must come back without adding one of its own.
  EXPECT_EQ(presses.ids, std::vector<int>{51}) << "exactly one simulated switch press";
  EXPECT_TRUE(conveyor->isActivatorPlaced);
  EXPECT_TRUE(conveyor->toggleSwitch);
  EXPECT_TRUE(BeltRunning());
  EXPECT_FALSE(harness->Find("CogGround")->activeSelf());
  // The cog needs a few steps to get back into its slot, so its place is checked only after a
  // wait.
  harness->Seconds(0.3f);
  ASSERT_NE(harness->Find("CogSlot/Cog"), nullptr) << "the cog is back in its slot";
  EXPECT_EQ(harness->Find("CogSlot/Cog")->GetBehaviour<eng::Rigidbody2D>()->bodyType, eng::BodyType::Static);

  EXPECT_TRUE(Toggle().isActivatorEnabled);
  EXPECT_TRUE(harness->Find("ToggleSwitch/Activator")->activeSelf());
  EXPECT_TRUE(Toggle().isSwitchToggled);
  EXPECT_TRUE(beehive::ToggleSwitchController::isBeeReleased);
  EXPECT_TRUE(beehive::HeroInputLinks::BeeReleased());
  EXPECT_TRUE(harness->Get<eng::Animator>("ToggleSwitch/Lever")->GetBool("ToggleOn"));
  // The jar is simply hidden; restoring the switch must not set off the burst again.
  EXPECT_FALSE(harness->Get<beehive::ObjectExplode>("ToggleSwitch")->shouldExplode);
  EXPECT_FALSE(harness->Find("JarFilled")->activeSelf());
  EXPECT_FALSE(harness->Find("FlyArea")->activeSelf());

  // Play goes on from there: jars drop on the running belt, and the next press stops it.
  ASSERT_TRUE(harness->StepUntil([&] { return !harness->world().FindObjectsWithTag("Jar").empty(); }, 1));
  // The belt came back running, so this press has to stop it. A restored belt with a stale toggle
  // state would need two presses.
  PressConveyorSwitch();
  EXPECT_FALSE(BeltRunning());
  EXPECT_FALSE(conveyor->toggleSwitch);
}

TEST_F(ShaftPuzzleSaves, TheBeltComesBackAsSavedAndTheFirstRealPressAlwaysTurnsItOver) {
  struct Case {
    const char* name;
    // A belt running without the cog is not among the cases, because the switch is refused until
    // the cog is placed.
    bool placed, running;
  } cases[] = {{"PlacedRunning", true, true}, {"PlacedStopped", true, false}, {"NotPlaced", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins with a fresh level; the file of the case before stays in the folder until
    // the next save replaces it.
    Restart();
    if (c.placed) PushTheCogIn();
    if (c.running) PressConveyorSwitch();
    ASSERT_TRUE(SaveLevel());
    Restart();
    ASSERT_TRUE(LoadLevel());
    // The number of presses follows the placed cog, not the running belt: PlacedStopped also gives
    // one press, yet its belt must end up stopped.
    EXPECT_EQ(presses.ids.size(), c.placed ? 1u : 0u);
    EXPECT_EQ(conveyor->isActivatorPlaced, c.placed);
    EXPECT_EQ(BeltRunning(), c.running);
    EXPECT_EQ(conveyor->toggleSwitch, c.running);
    EXPECT_EQ(harness->Find("CogGround")->activeSelf(), !c.placed);
    // The player's next moves: the cog in where it is not, then one press turns the belt over.
    if (!c.placed) PushTheCogIn();
    PressConveyorSwitch();
    // PlacedRunning goes from on to off. PlacedStopped goes from off to on, and so does NotPlaced
    // once the cog has been pushed in.
    EXPECT_EQ(BeltRunning(), !c.running);
  }
}

TEST_F(ShaftPuzzleSaves, ABrokenMemberIsNamedWithTheFileAndTheShaftPlaysAsAuthored) {
  struct Case {
    const char* name;
    // Each text holds a single member with one wrong value among good ones; the file's other
    // members are absent.
    const char* text;
    const char* reported;
  } cases[] = {
      {"FishMassAsText",
       R"({"FishData": {"isFishPuzzleSolved": true, "fishPosition": {"x": 5.0, "y": 0.5, "z": 0.0}, "fishMass": "heavy"}})",
       "FishData.fishMass: expected a number"},
      {"PlacedAsText", R"({"BeehiveConveyorData": {"switchActivatorID": 51, "isSwitchActivatorGroundActive": false, "isActivatorPlaced": "yes", "isConveyorActivated": true}})",
       "BeehiveConveyorData.isActivatorPlaced: expected true or false"},
      {"BeeReleasedNull", R"({"BeehiveShaftToggleSwitchData": {"isActivatorEnabled": true, "isSwitchToggled": true, "isBeeReleased": null}})",
       "BeehiveShaftToggleSwitchData.isBeeReleased: expected true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Written after the restart, so the level has already started as authored when the broken file
    // appears.
    beehive_test::WriteFile(LevelFile(), c.text);
    // A new capture for each case keeps an earlier case's error from satisfying this one.
    eng::log::Capture seen;
    ASSERT_TRUE(LoadLevel());
    EXPECT_TRUE(seen.Contains(eng::LogLevel::Error, LevelFile().string() + ": " + c.reported)) << seen.Texts().back();
    // In FishMassAsText the solved flag is itself valid and true, yet it must not be applied: one
    // bad value holds back the whole member.
    EXPECT_FALSE(beehive::FishController::isFishPuzzleSolved);
    // Only x is compared, because the fish drops onto the ledge, whose top is at 1.2 + 0.2 = 1.4,
    // and its height changes as it settles.
    EXPECT_NEAR(Fish().position().x, kFishAuthored.x, 1e-3f);
    EXPECT_FALSE(conveyor->isActivatorPlaced);
    EXPECT_FALSE(Toggle().isActivatorEnabled);
    EXPECT_FALSE(beehive::ToggleSwitchController::isBeeReleased);
    EXPECT_EQ(beehive_test::ReadFile(LevelFile().string() + ".corrupt-1"), c.text) << "the player's file is kept";
    // Removed so that the next case can expect the name ending in 1 again.
    std::filesystem::remove(LevelFile().string() + ".corrupt-1");
    // Play goes on: the switch is still refused until the cog is in.
    PressConveyorSwitch();
    EXPECT_FALSE(BeltRunning());
  }
}

}  // namespace
