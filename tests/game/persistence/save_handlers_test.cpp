// The save and load handler tables: which manager fills and applies which member, the log lines of
// each type, and what happens when a manager is not in the loaded scenes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/log/log.h"
#include "game/core/game_events.h"
#include "game/core/flow/level_scene_manager.h"
#include "save_test_support.h"

using beehive::SaveSystem;
using beehive::SaveType;
using namespace save_test;

namespace {

// Runs the save and load handlers from tables of cases, with one shared test body for each table.
// In the round trip, known values go into the managers, a save carries them through SaveSystem's
// static records into the file, and then both managers and records are wiped, so what a load
// brings back can only come from the file. Further tables put one position outside the level or
// leave the managers out. Tasks end in the same way whether or not a member was applied, so the
// captured log and the managers' values tell the outcomes apart.
struct Row {
  SaveType type;
  const char* savedMessage;  // nullptr: the type logs nothing when saved
  const char* loadedMessage;
  // Clears what the type's managers hold, and checks that a load brought FillLive's values back.
  std::function<void(Managers&)> clear;
  std::function<void(const Managers&)> check;
};

// SaveType::Game has no row because its load does not end until a scene is loaded; it has its own
// test below. The two settings types share a manager and a loaded message and differ in the saved
// one. Expected values repeat those of FillLive, so both must change together.
const Row kRows[] = {
    {SaveType::Hero, "Hero data saved!", "Hero data loaded!", [](Managers& m) { m.hero->record = {}; },
     [](const Managers& m) {
       EXPECT_EQ(m.hero->record.Position, (eng::Vec3{10, 3.25f, 0}));
       EXPECT_TRUE(m.hero->record.isEnteringNewLevel);
     }},
    {SaveType::Companion, nullptr, "Companion data Loaded!", [](Managers& m) { m.companion->record = {}; },
     [](const Managers& m) {
       EXPECT_EQ(m.companion->record.companionID, 7);
       // The quotes inside the name show that escaping survives the way to the file and back.
       EXPECT_EQ(m.companion->record.companionName, "Bee \"Zu\"");
       // Exact comparison on purpose: 0.1 has no exact float form, yet it must return as the same
       // float.
       EXPECT_EQ(m.companion->record.currentPosition, (eng::Vec3{-1.5f, 0.1f, 2}));
     }},
    {SaveType::GameSettings, "Game settings saved!", "Game settings data loaded!",
     [](Managers& m) { m.settings->isMusicOn = true, m.settings->language = "en"; },
     [](const Managers& m) {
       // The clear step sets music to true, the opposite of the saved value, so false can only
       // come from the file.
       EXPECT_FALSE(m.settings->isMusicOn);
       EXPECT_TRUE(m.settings->isSoundOn);
       EXPECT_EQ(m.settings->language, "de");
     }},
    {SaveType::GameDefaultSettings, "Game default settings saved!", "Game settings data loaded!",
     [](Managers& m) { m.settings->isMusicOn = true, m.settings->language = "en"; },
     [](const Managers& m) {
       EXPECT_FALSE(m.settings->isMusicOn);
       EXPECT_EQ(m.settings->language, "de");
     }},
    {SaveType::ControlActivatorsPanel, "Control Activators Panel data saved!",
     "Game Control Activators Panel data loaded!", [](Managers& m) { m.panel->record = {}; },
     [](const Managers& m) { EXPECT_EQ(m.panel->record.activeActionMapName, "Companion"); }},
    {SaveType::BeehiveBeginningLvl, "Beehive Beginning Level data saved!", "Beehive Beginning Level data loaded!",
     [](Managers& m) {
       m.drag->record = {};
       *beehive::services::GatePuzzleSolvedFlag() = false;
       // The gate's state comes back as an event, not in a record. Emptying the optional lets the
       // check tell "not raised" from "raised with false".
       m.gateSolvedRaised->reset();
     },
     [](const Managers& m) {
       EXPECT_EQ(m.drag->record.puzzleKeyPosition, (eng::Vec3{4.5f, -2, 0}));
       EXPECT_TRUE(m.drag->record.isKeyOnActivator);
       EXPECT_EQ(*m.gateSolvedRaised, std::optional<bool>(true));
     }},
    {SaveType::BeehiveShaftConveyorLvl, "Beehive Shaft Conveyor Level data saved!",
     "Beehive Shaft Conveyor Level data loaded!",
     [](Managers& m) {
       // Vezuviza's position is read from its object, so the object is moved away instead of a
       // record being cleared.
       m.fish->record = {}, m.toggle->record = {}, m.vezuviza->object().SetPosition({});
       m.conveyor->record = {}, m.escalator->record = {};
       // The lever and the lift are what the escalator's save reads, so clearing the record alone
       // would leave the saved values in place.
       m.escalator->escalatorSwitch->SetRotation(0);
       m.escalator->escalatorPlatform->SetPosition({});
     },
     [](const Managers& m) {
       EXPECT_FLOAT_EQ(m.fish->record.fishMass, 2.5f);
       EXPECT_TRUE(m.toggle->record.isBeeReleased);
       EXPECT_EQ(m.vezuviza->object().position(), (eng::Vec3{-3, 8.125f, 0}));
       EXPECT_EQ(m.conveyor->record.switchActivatorID, -12);
       EXPECT_FLOAT_EQ(m.escalator->escalatorSwitch->rotation(), 330);
       EXPECT_EQ(m.escalator->escalatorPlatform->position(), (eng::Vec3{6, 0.5f, 1e-3f}));
     }},
    {SaveType::BeehiveSubLvl, "Beehive sub Level data saved!", "Beehive sub lvl data loaded!",
     [](Managers& m) { m.log->record = {}; },
     [](const Managers& m) {
       EXPECT_EQ(m.log->record, (beehive::BeehiveLogData{3, beehive::BeehiveLogData::kStatic, true, {21, -2.25f, 0}}));
     }},
    {SaveType::BeehiveFinish, "Beehive Finish data saved!", "Beehive Finish data loaded!", [](Managers&) {},
     [](const Managers&) {}},
};

class HandlerTable : public SaveFolderTest, public ::testing::WithParamInterface<Row> {};

TEST_P(HandlerTable, SaveFillsFromManagersAndLoadAppliesToThem) {
  const Row& row = GetParam();
  Managers m(world);
  FillLive(m);
  {
    // This capture ends with the block, so the lines of the save cannot satisfy or spoil the
    // checks on the load.
    eng::log::Capture log;
    ASSERT_TRUE(Save(row.type));
    if (row.savedMessage)
      EXPECT_TRUE(log.Contains(eng::LogLevel::Message, row.savedMessage));
    else
      EXPECT_FALSE(log.Contains("saved"));
    // A missing manager or a non-finite value would log a warning, so a count of zero shows that
    // the save met neither.
    EXPECT_EQ(log.CountOf(eng::LogLevel::Warning) + log.CountOf(eng::LogLevel::Error), 0u);
  }
  // Called without a test for an empty function, so a type with nothing to clear, such as
  // BeehiveFinish, still needs a lambda.
  row.clear(m);
  ResetRecords();
  eng::log::Capture log;
  ASSERT_TRUE(Load(row.type));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Message, row.loadedMessage));
  EXPECT_EQ(log.CountOf(eng::LogLevel::Warning) + log.CountOf(eng::LogLevel::Error), 0u);
  row.check(m);
}

// The type's name becomes part of the test's name, so two rows of one type would clash.
INSTANTIATE_TEST_SUITE_P(Types, HandlerTable, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(beehive::SaveTypeName(info.param.type)); });

// A restored position outside the level's bounds is reported with the file and the key, and the object
// keeps its authored place; the file's other members still load.
struct OutsideRow {
  const char* name;
  SaveType type;
  // Path of the member inside the file, as the error line gives it.
  const char* key;
  // Where the manager keeps the position: in its record, or on the live object it covers.
  std::function<eng::Vec3&(Managers&)> held;
  // Null when the position is kept in a record. Each row sets exactly one of held and live.
  std::function<eng::Object*(Managers&)> live;
  eng::Vec3 absurd;

  // live is asked first; held is called only when live is empty.
  eng::Vec3 Get(Managers& m) const { return live ? live(m)->position() : held(m); }
  void Set(Managers& m, eng::Vec3 p) const {
    if (live) live(m)->SetPosition(p);
    else held(m) = p;
  }
};

// The bounds set in the test run from -20 to 40 across and from -20 to 30 up, and the rows leave
// them on all four sides. The huge values are finite on purpose: infinity would be saved as 0.0,
// which lies inside.
const OutsideRow kOutside[] = {
    {"CompanionFarAway", SaveType::Companion, "CompanionData.currentPosition",
     [](Managers& m) -> eng::Vec3& { return m.companion->record.currentPosition; }, nullptr, {1e30f, 0, 0}},
    {"KeyBelowTheLevel", SaveType::BeehiveBeginningLvl, "HoneyDragPuzzleData.puzzleKeyPosition",
     [](Managers& m) -> eng::Vec3& { return m.drag->record.puzzleKeyPosition; }, nullptr, {4, -500, 0}},
    {"FishRightOfTheLevel", SaveType::BeehiveShaftConveyorLvl, "FishData.fishPosition",
     [](Managers& m) -> eng::Vec3& { return m.fish->record.fishPosition; }, nullptr, {500, 1, 0}},
    {"VezuvizaAboveTheLevel", SaveType::BeehiveShaftConveyorLvl, "VezuvizaData.vezuvizaPosition", nullptr,
     [](Managers& m) { return &m.vezuviza->object(); }, {0, 1e30f, 0}},
    {"PlatformLeftOfTheLevel", SaveType::BeehiveShaftConveyorLvl, "BeehiveEscalatorData.escalatorPlatformPosition",
     nullptr, [](Managers& m) { return m.escalator->escalatorPlatform.get(); }, {-1e30f, 0, 0}},
};

class OutsideTheLevel : public SaveFolderTest, public ::testing::WithParamInterface<OutsideRow> {};

TEST_P(OutsideTheLevel, IsReportedAndTheAuthoredPlaceKept) {
  const OutsideRow& row = GetParam();
  Managers m(world);
  eng::Object* levelObject = world.CreateObject("LevelSceneManager");
  auto* level = levelObject->AddBehaviour<beehive::LevelSceneManager>();
  level->SetEnabled(false);  // only its bounds are wanted here
  level->boundsMin = {-20, -20};
  level->boundsMax = {40, 30};
  // The bounds are handed to nothing else, so the disabled behaviour has to be the registered
  // instance.
  ASSERT_EQ(beehive::LevelSceneManager::instance(), level);
  FillLive(m);
  row.Set(m, row.absurd);
  // Saving accepts the absurd position; it is the load that refuses it.
  ASSERT_TRUE(Save(row.type));
  const eng::Vec3 authored{1.5f, -2.5f, 0};
  // Set after the save, and different from both the saved value and zero, so a position that was
  // applied or reset would show.
  row.Set(m, authored);
  ResetRecords();
  eng::log::Capture log;
  ASSERT_TRUE(Load(row.type));
  EXPECT_EQ(row.Get(m), authored);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, File(row.type).string() + ": " + row.key))
      << "names the file and the key";
  // The shaft file holds five members, and only the one out of bounds may report.
  EXPECT_EQ(log.CountOf(eng::LogLevel::Error), 1u);
  // The first letter is left out because the messages use both "loaded!" and "Loaded!".
  EXPECT_TRUE(log.Contains(eng::LogLevel::Message, "oaded!")) << "the rest of the file still loads";
}

INSTANTIATE_TEST_SUITE_P(Positions, OutsideTheLevel, ::testing::ValuesIn(kOutside),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFolderTest, GameFileLoadsTheSceneDataAndWaitsForTheNextSceneLoad) {
  Managers m(world);
  FillLive(m);
  ASSERT_TRUE(Save(SaveType::Game));
  ResetRecords();
  eng::log::Capture log;
  auto load = SaveSystem::LoadAsync(SaveType::Game);
  // Ten frames pass and the task is still pending, while the record checked next is already
  // filled.
  EXPECT_FALSE(Finish(world, load, 10));
  // This is the UniqueName that FillLive gave the scene data.
  EXPECT_EQ(SaveSystem::_saveGameData.SceneSaveData.SceneID, "lvl_beehiveShaftConveyorLvl");
  EXPECT_TRUE(log.Contains("Loading data.SceneID: lvl_beehiveShaftConveyorLvl"));
  // An empty scene is enough to end the wait. Loading it additively leaves the scene with the
  // managers in place.
  world.LoadSceneFromText("Stream", R"({"objects": []})", eng::LoadSceneMode::Additive);
  ASSERT_TRUE(Finish(world, load));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Message, "Game data loaded!"));
}

// Without managers: each handler names the manager it could not reach and leaves its member alone.
struct MissingRow {
  SaveType type;
  std::vector<const char*> managers;
};

// A type served by several managers lists each of them, because one warning must not hide the
// others: the shaft level expects five.
const MissingRow kMissing[] = {
    {SaveType::Hero, {"HeroSaveLoadManager"}},
    {SaveType::Companion, {"CompanionSaveLoadManager"}},
    {SaveType::Game, {"GameManager"}},
    {SaveType::GameSettings, {"GameManager"}},
    {SaveType::GameDefaultSettings, {"GameManager"}},
    {SaveType::ControlActivatorsPanel, {"ControlActivatorsPanelSaveLoadManager"}},
    {SaveType::BeehiveBeginningLvl, {"DragPuzzleSaveLoadManager", "GateSaveLoadManager"}},
    {SaveType::BeehiveShaftConveyorLvl,
     {"FishSaveLoadManager", "BeehiveShaftToggleSwitchSaveLoadManager", "VezuvizaSaveLoadManager",
      "BeehiveConveyorSavLoadManager", "BeehiveEscalatorSaveLoadManager"}},
};

class MissingManagers : public SaveFolderTest, public ::testing::WithParamInterface<MissingRow> {};

TEST_P(MissingManagers, SaveKeepsHeldValuesAndLoadAppliesNothing) {
  const MissingRow& row = GetParam();
  // No managers are built here. These values stand in the static records as if an earlier load had
  // put them there, and the save must write them unchanged.
  SaveSystem::_saveHeroData.HeroData.Position = {1, 2, 3};
  SaveSystem::_saveBeehiveShaftConveyorData.FishData.fishMass = 9;
  {
    eng::log::Capture log;
    ASSERT_TRUE(Save(row.type));
    for (const char* name : row.managers) EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, name)) << name;
  }
  EXPECT_TRUE(fs::exists(File(row.type)));
  if (row.type == SaveType::Hero) {
    EXPECT_NE(ReadFile(File(row.type)).find("\"z\": 3.0"), std::string::npos);
  }
  if (row.type == SaveType::BeehiveShaftConveyorLvl) {
    EXPECT_NE(ReadFile(File(row.type)).find("\"fishMass\": 9.0"), std::string::npos);
  }

  eng::log::Capture log;
  // This also ends for SaveType::Game although no scene is loaded: without its GameManager the
  // load does not wait.
  ASSERT_TRUE(Load(row.type));
  for (const char* name : row.managers) EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, name)) << name;
  // An absent manager is worth a warning, not an error.
  EXPECT_EQ(log.CountOf(eng::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Types, MissingManagers, ::testing::ValuesIn(kMissing),
                         [](const auto& info) { return std::string(beehive::SaveTypeName(info.param.type)); });

}  // namespace
