// Files the game did not write as it should: not JSON, cut short, wrong JSON types, numbers out of
// range, members missing. The player's data is never overwritten and play goes on.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "game/persistence/save_file_store.h"
#include "save_test_support.h"

using beehive::SaveSystem;
using beehive::SaveType;
using namespace save_test;

namespace {

// Puts broken text where a save file belongs, loads it, and checks the log, the static save
// records, the live managers and the files left in the folder. A file that cannot be read is
// reported and moved to a numbered .corrupt copy; then the backup is tried, and without a good one
// the save counts as missing. A file that merely lacks members is accepted with a warning. Load
// returns true in all these cases, so the log tells whether data was really taken. This text is
// the good backup and also the source of the truncated case.
const std::string kGoodHero = R"({"HeroData": {"Position": {"x": 10.0, "y": 3.0, "z": 0.0}, "isEnteringNewLevel": true}})";

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct Damaged {
  const char* name;
  std::string text;
  const char* reported;  // in the error line, after the file's path
};

// This table must stay below kGoodHero: both are initialised at run time in order of definition,
// and the truncated case cuts that string in half. The two large numbers fail at different stages:
// 1e39 fits a double but not a float, so the field check rejects it, while -1e400 overflows a
// double and stops the JSON parser itself.
const Damaged kDamaged[] = {
    {"NotJson", "this is not a save", "not valid JSON"},
    {"Truncated", kGoodHero.substr(0, kGoodHero.size() / 2), "not valid JSON"},
    {"Empty", "", "not valid JSON"},
    {"TopLevelArray", "[1, 2]", "top level: expected an object"},
    {"MemberNotObject", R"({"HeroData": 5})", "HeroData: expected an object"},
    {"StringForNumber", R"({"HeroData": {"Position": {"x": "ten", "y": 0, "z": 0}}})", "HeroData.Position.x: expected a number"},
    {"NumberForBool", R"({"HeroData": {"isEnteringNewLevel": 1}})", "HeroData.isEnteringNewLevel: expected true or false"},
    {"NullForNumber", R"({"HeroData": {"Position": {"x": null}}})", "HeroData.Position.x: expected a number"},
    {"HugeFloat", R"({"HeroData": {"Position": {"x": 1e39}}})", "HeroData.Position.x: expected a finite number"},
    {"InfiniteFloat", R"({"HeroData": {"Position": {"y": -1e400}}})", "not valid JSON: [json.exception.out_of_range.406] number overflow"},
};

class DamagedHeroFile : public SaveFolderTest, public ::testing::WithParamInterface<Damaged> {
 protected:
  std::string path() const { return File(SaveType::Hero).string(); }
};

TEST_P(DamagedHeroFile, ReportedKeptAsideAndTreatedAsMissing) {
  const Damaged& d = GetParam();
  Managers m(world);
  // The manager and the static record get different values, 1 and 4, so a partial read into the
  // record and a record wrongly applied to the manager would each be noticed.
  m.hero->record.Position = {1, 1, 1};
  SaveSystem::_saveHeroData.HeroData.Position = {4, 4, 4};
  WriteFile(path(), d.text);

  eng::log::Capture log;
  ASSERT_TRUE(Load(SaveType::Hero));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, path() + ": " + d.reported)) << log.Texts().front();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Hero save file does not exist."));
  EXPECT_FALSE(log.Contains("Hero data loaded!"));
  // Nothing applied, nothing lost: the record and the manager are as they were; the text is kept.
  EXPECT_EQ(SaveSystem::_saveHeroData.HeroData.Position, (eng::Vec3{4, 4, 4}));
  EXPECT_EQ(m.hero->record.Position, (eng::Vec3{1, 1, 1}));
  EXPECT_FALSE(fs::exists(path()));
  // The copy must hold the damaged text byte for byte, since it is all that remains of the
  // player's data.
  EXPECT_EQ(ReadFile(path() + ".corrupt-1"), d.text);
}

// The same damage with a sound backup next to it: the load succeeds from the backup, which is also
// written back under the file's own name, while the damaged text is still kept.
TEST_P(DamagedHeroFile, GoodBackupIsUsedAndPutBackAsTheFile) {
  const Damaged& d = GetParam();
  Managers m(world);
  WriteFile(path(), d.text);
  WriteFile(beehive::save_file_store::BackupPath(path()), kGoodHero);

  eng::log::Capture log;
  ASSERT_TRUE(Load(SaveType::Hero));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, path()));
  EXPECT_TRUE(log.Contains("Hero data loaded!"));
  // These are the coordinates in kGoodHero, so the backup's data has reached the live manager and
  // not only the record.
  EXPECT_EQ(m.hero->record.Position, (eng::Vec3{10, 3, 0}));
  EXPECT_EQ(ReadFile(path()), kGoodHero);
  EXPECT_EQ(ReadFile(path() + ".corrupt-1"), d.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedHeroFile, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

// The companionID text is pasted into the JSON unquoted, so it can be any JSON value, such as
// true.
struct BadNumber {
  const char* name;
  const char* companionID;
  const char* reported;
};

// The two range cases lie outside what an int holds, -2147483649 by just one below the minimum. A
// boolean fails earlier, on its type, and so has a different message.
const BadNumber kBadNumbers[] = {
    {"Fraction", "7.5", "CompanionData.companionID: expected a whole number in 32-bit range"},
    {"AboveInt32", "3000000000", "CompanionData.companionID: expected a whole number in 32-bit range"},
    {"BelowInt32", "-2147483649", "CompanionData.companionID: expected a whole number in 32-bit range"},
    {"Bool", "true", "CompanionData.companionID: expected a number"},
};

class BadCompanionNumber : public SaveFolderTest, public ::testing::WithParamInterface<BadNumber> {};

TEST_P(BadCompanionNumber, RejectedLikeAWrongType) {
  const BadNumber& b = GetParam();
  const std::string path = File(SaveType::Companion).string();
  WriteFile(path, std::string(R"({"CompanionData": {"companionID": )") + b.companionID + "}}");
  eng::log::Capture log;
  ASSERT_TRUE(Load(SaveType::Companion));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, path + ": " + b.reported));
  // A rejected number must leave nothing behind: 7.5 may not be stored as a truncated 7, nor
  // 3000000000 as a wrapped value.
  EXPECT_EQ(SaveSystem::_saveCompanionData.CompanionData.companionID, 0);
  EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCompanionNumber, ::testing::ValuesIn(kBadNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFolderTest, IntegerLimitsAndWholeFloatsAreAccepted) {
  const std::string path = File(SaveType::Companion).string();
  // The minimum is written as -2147483647 - 1 because 2147483648 does not fit an int, and its
  // negation would have a wider type than the pair holds. 12.0 passes since it has no fractional
  // part, unlike 7.5 above.
  for (auto [text, value] : {std::pair{"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"12.0", 12}}) {
    WriteFile(path, std::string(R"({"CompanionData": {"companionID": )") + text + "}}");
    ASSERT_TRUE(Load(SaveType::Companion));
    EXPECT_EQ(SaveSystem::_saveCompanionData.CompanionData.companionID, value) << text;
  }
}

TEST_F(SaveFolderTest, MissingMembersKeepTheirValuesAndAreNamed) {
  Managers m(world);
  // Values other than zero are planted in the members that the file leaves out, so that keeping
  // them can be told from resetting them.
  SaveSystem::_saveBeehiveShaftConveyorData.VezuvizaData.vezuvizaPosition = {5, 6, 7};
  SaveSystem::_saveBeehiveShaftConveyorData.BeehiveConveyorData.switchActivatorID = 3;
  SaveSystem::_saveBeehiveShaftConveyorData.FishData.fishMass = 8;
  const std::string path = File(SaveType::BeehiveShaftConveyorLvl).string();
  WriteFile(path, R"({"FishData": {"isFishPuzzleSolved": true, "fishPosition": {"x": 1.0, "y": 2.0}},
                     "VezuvizaData": {"vezuvizaPosition": {"x": -1.0, "z": 0.5}},
                     "Unknown": {"ignored": 1}})");
  eng::log::Capture log;
  ASSERT_TRUE(Load(SaveType::BeehiveShaftConveyorLvl));
  const auto& r = SaveSystem::_saveBeehiveShaftConveyorData;
  EXPECT_TRUE(r.FishData.isFishPuzzleSolved);
  EXPECT_EQ(r.FishData.fishPosition, (eng::Vec3{1, 2, 0}));
  EXPECT_EQ(r.FishData.fishMass, 8);
  // The file gives x and z only, so y keeps the planted 6: (5, 6, 7) becomes (-1, 6, 0.5). Merging
  // works per component, not per object.
  EXPECT_EQ(r.VezuvizaData.vezuvizaPosition, (eng::Vec3{-1, 6, 0.5f}));
  EXPECT_EQ(r.BeehiveConveyorData.switchActivatorID, 3);
  EXPECT_EQ(m.fish->record, r.FishData);  // what was read is applied
  EXPECT_TRUE(log.Contains("Beehive Shaft Conveyor Level data loaded!"));
  // All missing members share a single warning. An object that is absent as a whole is named by
  // its own key, while a partly filled one is named down to the member.
  ASSERT_EQ(log.CountOf(eng::LogLevel::Warning), 1u);
  const std::string warning = log.Texts().front();
  for (const char* key : {"FishData.fishPosition.z", "FishData.fishMass", "BeehiveShaftToggleSwitchData",
                          "VezuvizaData.vezuvizaPosition.y", "BeehiveConveyorData", "BeehiveEscalatorData"})
    EXPECT_NE(warning.find(key), std::string::npos) << key << " in " << warning;
  EXPECT_EQ(warning.find("Unknown"), std::string::npos);
  EXPECT_TRUE(fs::exists(path));  // a file with missing members is not damaged
}

// Both texts are unfinished JSON, so neither source is usable. Each gets a copy under its own
// name, and the different brackets show that the two were not mixed up.
TEST_F(SaveFolderTest, DamagedBackupIsKeptAsideToo) {
  const std::string path = File(SaveType::Hero).string();
  WriteFile(path, "{");
  WriteFile(beehive::save_file_store::BackupPath(path), "[");
  eng::log::Capture log;
  ASSERT_TRUE(Load(SaveType::Hero));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Hero save file does not exist."));
  EXPECT_EQ(ReadFile(path + ".corrupt-1"), "{");
  EXPECT_EQ(ReadFile(beehive::save_file_store::BackupPath(path) + ".corrupt-1"), "[");
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(SaveFolderTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
  const std::string path = File(SaveType::Hero).string();
  for (const char* text : {"first", "second", "third"}) {
    WriteFile(path, text);
    // Each load moves the damaged file away, so the next write starts a new one and its copy must
    // take the next free number.
    ASSERT_TRUE(Load(SaveType::Hero));
  }
  EXPECT_EQ(ReadFile(path + ".corrupt-1"), "first");
  EXPECT_EQ(ReadFile(path + ".corrupt-2"), "second");
  EXPECT_EQ(ReadFile(path + ".corrupt-3"), "third");
}

// No load comes before the save, so the save itself has to notice that the file it replaces is
// damaged and must not become the new backup.
TEST_F(SaveFolderTest, DamagedFileDoesNotPushOutTheBackupOnTheNextSave) {
  Managers m(world);
  const std::string path = File(SaveType::Hero).string();
  WriteFile(beehive::save_file_store::BackupPath(path), kGoodHero);
  WriteFile(path, "garbage");  // damaged, and saved over before anyone loaded it
  m.hero->record.Position = {2, 2, 2};
  ASSERT_TRUE(Save(SaveType::Hero));
  EXPECT_EQ(ReadFile(beehive::save_file_store::BackupPath(path)), kGoodHero);
}

}  // namespace
