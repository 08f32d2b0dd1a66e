// Every save type written from known live values matches its golden file byte for byte (key paths,
// member order, indentation, number format), and reads back into the same record.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "game/persistence/save_file_store.h"
#include "game/persistence/save_text_writer.h"
#include "save_test_support.h"

using beehive::SaveSystem;
using beehive::SaveType;
using namespace save_test;

namespace {

// Runs one test for each save type listed here: live managers are filled with known values and
// saved, and the file is compared with a stored golden text. The static records are then cleared,
// loaded from that same file and turned back into text, which must equal the golden text again.
// This checks the writer and the reader separately, so an error made alike in both cannot hide. A
// type left out of this list is not tested.
constexpr SaveType kAll[] = {SaveType::Hero,
                             SaveType::Companion,
                             SaveType::Game,
                             SaveType::GameSettings,
                             SaveType::GameDefaultSettings,
                             SaveType::ControlActivatorsPanel,
                             SaveType::BeehiveBeginningLvl,
                             SaveType::BeehiveShaftConveyorLvl,
                             SaveType::BeehiveSubLvl,
                             SaveType::BeehiveFinish};

// Gives the text of the static record in memory, not of the file. A type without a case yields an
// empty string, which cannot match a golden text already checked to be non-empty.
std::string RecordText(SaveType t) {
  switch (t) {
    case SaveType::Hero: return beehive::WriteSaveText(SaveSystem::_saveHeroData);
    case SaveType::Companion: return beehive::WriteSaveText(SaveSystem::_saveCompanionData);
    case SaveType::Game: return beehive::WriteSaveText(SaveSystem::_saveGameData);
    case SaveType::GameSettings: return beehive::WriteSaveText(SaveSystem::_saveGameSettingsData);
    case SaveType::GameDefaultSettings: return beehive::WriteSaveText(SaveSystem::_saveDefaultGameSettingsData);
    case SaveType::ControlActivatorsPanel: return beehive::WriteSaveText(SaveSystem::_saveControlActivatorsPanelData);
    case SaveType::BeehiveBeginningLvl: return beehive::WriteSaveText(SaveSystem::_saveBeehiveBeginningData);
    case SaveType::BeehiveShaftConveyorLvl: return beehive::WriteSaveText(SaveSystem::_saveBeehiveShaftConveyorData);
    case SaveType::BeehiveSubLvl: return beehive::WriteSaveText(SaveSystem::_saveBeehiveSubLvlData);
    case SaveType::BeehiveFinish: return beehive::WriteSaveText(SaveSystem::_saveBeehiveFinishData);
  }
  return {};
}

// The + 1 drops the first character of the save file name. A right-hand side that began with a
// slash would replace the golden folder in the path instead of extending it.
fs::path Golden(SaveType t) {
  return fs::path(BEEHIVE_TEST_DATA "/persistence/golden") / (beehive::SaveFileName(t) + 1);
}

class GoldenFiles : public SaveFolderTest, public ::testing::WithParamInterface<SaveType> {};

TEST_P(GoldenFiles, SavedTextMatchesGoldenAndReadsBack) {
  const SaveType type = GetParam();
  Managers m(world);
  FillLive(m);
  ASSERT_TRUE(Save(type));
  const std::string written = ReadFile(File(type));
  const std::string golden = ReadFile(Golden(type));
  // Stops with the path when the golden text is empty, instead of printing a comparison against
  // nothing.
  ASSERT_FALSE(golden.empty()) << Golden(type);
  EXPECT_EQ(written, golden) << "written:\n" << written;

  // Read back into cleared records: the record text comes out the same again.
  ResetRecords();
  ASSERT_TRUE(beehive::save_file_store::Exists(File(type).string()));
  // The load is started here and finished below, because the game file needs a scene load in
  // between.
  auto load = SaveSystem::LoadAsync(type);
  if (type == SaveType::Game) {
    // The game file's load goes on at the next scene load.
    Finish(world, load, 3);
    // Additive mode keeps the present scene and its managers while giving the waiting load its
    // signal.
    world.LoadSceneFromText("Next", R"({"objects": []})", eng::LoadSceneMode::Additive);
  }
  ASSERT_TRUE(Finish(world, load));
  // The records were cleared before the load, so matching text can only come from what was read.
  EXPECT_EQ(RecordText(type), golden);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, GoldenFiles, ::testing::ValuesIn(kAll),
                         [](const auto& info) { return std::string(beehive::SaveTypeName(info.param)); });

}  // namespace
