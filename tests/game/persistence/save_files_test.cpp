// File names, existence, deletion with the backup, the missing-file load, the data folder, and
// overlapping saves of one file.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/persistence/save_file_store.h"
#include "save_test_support.h"
#include "support/locked_folder.h"

using beehive::SaveSystem;
using beehive::SaveType;
using namespace save_test;

namespace {

// Drives saves, loads and deletes through SaveSystem and judges them by what is left on disk, in
// the log and in its static records. The fixture points SaveSystem at a temporary folder and steps
// a world until a task ends, so a test that must look at a save midway holds the task itself. A
// save file can have a backup and a temporary file beside it, and the tests follow all three
// through repeated saves, overlapping saves and failed deletes.
TEST_F(SaveFolderTest, FileNameIsFolderPlusFixedName) {
  EXPECT_EQ(SaveSystem::GetFileName(SaveType::Hero), dir.path().string() + "/hero_save.save");
  EXPECT_EQ(SaveSystem::GetFileName(SaveType::ControlActivatorsPanel),
            dir.path().string() + "/settings_controlActivatorsPanel_save.save");
  // A folder given with a trailing slash must not lead to a doubled one: the expected path still
  // has a single separator.
  SaveSystem::SetPersistentDataPath(dir.path().string() + "/");
  EXPECT_EQ(SaveSystem::GetFileName(SaveType::BeehiveFinish), dir.path().string() + "/lvl_beehiveFinish_save.save");
  // Values past either end of the enum throw instead of giving a path.
  EXPECT_THROW(SaveSystem::GetFileName(static_cast<SaveType>(10)), std::out_of_range);
  EXPECT_THROW(SaveSystem::GetFileName(static_cast<SaveType>(-1)), std::out_of_range);
}

TEST_F(SaveFolderTest, OutOfRangeSaveWritesNothingAndEndsAfterAFrame) {
  // GetFileName throws for such a value, but a save started with it is an ordinary task: pending
  // before the first step, done after it.
  auto task = SaveSystem::SaveAsync(static_cast<SaveType>(12));
  EXPECT_FALSE(task.IsDone());
  world.Step(0.016f);
  EXPECT_TRUE(task.IsDone());
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(SaveDataFolder, DefaultIsAPerUserFolder) {
  std::string d = SaveSystem::DefaultPersistentDataPath();
  EXPECT_FALSE(d.empty());
  EXPECT_NE(d.find("beehive"), std::string::npos);
}

TEST_F(SaveFolderTest, SaveCreatesTheFolderWhenMissing) {
  // Neither "deeper" nor "saves" exists yet, so the save has to create two levels.
  SaveSystem::SetPersistentDataPath((dir.path() / "deeper" / "saves").string());
  ASSERT_TRUE(Save(SaveType::BeehiveFinish));
  // This type has no members, so the whole file is an empty object and a newline.
  EXPECT_EQ(ReadFile(dir.path() / "deeper" / "saves" / "lvl_beehiveFinish_save.save"), "{}\n");
}

TEST_F(SaveFolderTest, ExistsAndDeleteCoverTheFileAndItsBackup) {
  EXPECT_FALSE(SaveSystem::DataFileExists(SaveType::BeehiveSubLvl));
  SaveSystem::DeleteDataFile(SaveType::BeehiveSubLvl);  // missing: nothing happens
  ASSERT_TRUE(Save(SaveType::BeehiveSubLvl));
  ASSERT_TRUE(Save(SaveType::BeehiveSubLvl));  // the first file becomes the backup
  const std::string path = File(SaveType::BeehiveSubLvl).string();
  EXPECT_TRUE(SaveSystem::DataFileExists(SaveType::BeehiveSubLvl));
  EXPECT_TRUE(fs::exists(beehive::save_file_store::BackupPath(path)));
  SaveSystem::DeleteDataFile(SaveType::BeehiveSubLvl);
  EXPECT_FALSE(SaveSystem::DataFileExists(SaveType::BeehiveSubLvl));
  EXPECT_FALSE(fs::exists(beehive::save_file_store::BackupPath(path)));

  // A deleted file stays deleted: a load acts as for a new game.
  eng::log::Capture log;
  // Load returns whether the task ended, not whether a file was read, so it is true here too and
  // the warning carries the result.
  ASSERT_TRUE(Load(SaveType::BeehiveSubLvl));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "BeehiveSubLvl save file does not exist."));
  EXPECT_FALSE(SaveSystem::DataFileExists(SaveType::BeehiveSubLvl));
}

TEST_F(SaveFolderTest, MissingFileLoadWarnsWithTheTypeNameAndAppliesNothing) {
  Managers m(world);
  // A marker value: a load that applied the freshly reset record would overwrite it.
  m.companion->record.companionName = "kept";
  eng::log::Capture log;
  auto task = SaveSystem::LoadAsync(SaveType::Companion);
  EXPECT_FALSE(task.IsDone());  // waits one frame
  ASSERT_TRUE(Finish(world, task));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Companion save file does not exist."));
  EXPECT_FALSE(log.Contains("Companion data Loaded!"));
  EXPECT_EQ(m.companion->record.companionName, "kept");
}

TEST_F(SaveFolderTest, BackupHoldsThePreviousSave) {
  Managers m(world);
  m.hero->record.Position = {1, 0, 0};
  ASSERT_TRUE(Save(SaveType::Hero));
  const std::string first = ReadFile(File(SaveType::Hero));
  // The second position must differ from the first, or the two files would be equal and the check
  // for a changed file would fail.
  m.hero->record.Position = {2, 0, 0};
  ASSERT_TRUE(Save(SaveType::Hero));
  EXPECT_EQ(ReadFile(beehive::save_file_store::BackupPath(File(SaveType::Hero).string())), first);
  EXPECT_NE(ReadFile(File(SaveType::Hero)), first);
  // A finished save leaves no temporary file behind.
  EXPECT_FALSE(fs::exists(beehive::save_file_store::TempPath(File(SaveType::Hero).string())));
}

TEST_F(SaveFolderTest, OverlappingSavesOfOneFileAreWrittenInOrderAndTheLastWins) {
  Managers m(world);
  const std::string path = File(SaveType::Hero).string();
  // The tasks are collected before the world takes a step, so all four saves are pending at the
  // same time.
  std::vector<eng::Task<>> saves;
  std::vector<std::string> texts;
  for (int i = 1; i <= 4; ++i) {
    m.hero->record.Position = {static_cast<float>(i), 0, 0};
    saves.push_back(SaveSystem::SaveAsync(SaveType::Hero));  // each takes its text now
  }
  // Stepping for the first task also advances the others, so later ones may already be done when
  // their turn comes.
  for (auto& s : saves) ASSERT_TRUE(Finish(world, s));
  EXPECT_NE(ReadFile(path).find("\"x\": 4.0"), std::string::npos);
  // The backup is the one written just before the last: writes did not interleave or reorder.
  EXPECT_NE(ReadFile(beehive::save_file_store::BackupPath(path)).find("\"x\": 3.0"), std::string::npos);
  EXPECT_EQ(SaveSystem::_saveHeroData.HeroData.Position.x, 4.0f);
}

TEST_F(SaveFolderTest, TextIsTakenWhenTheSaveStarts) {
  Managers m(world);
  m.hero->record.Position = {5, 0, 0};
  auto task = SaveSystem::SaveAsync(SaveType::Hero);
  // Changes the static record after the save has started but before any frame. Finding 99 in the
  // file would mean the text was built later.
  SaveSystem::_saveHeroData.HeroData.Position = {99, 0, 0};
  ASSERT_TRUE(Finish(world, task));
  EXPECT_NE(ReadFile(File(SaveType::Hero)).find("\"x\": 5.0"), std::string::npos);
}

TEST_F(SaveFolderTest, NonFiniteLiveValueIsWrittenAsZeroWithAWarning) {
  Managers m(world);
  // JSON has no notation for infinity, so writing the value as it is would make a file that cannot
  // be parsed again.
  m.fish->record.fishMass = std::numeric_limits<float>::infinity();
  eng::log::Capture log;
  ASSERT_TRUE(Save(SaveType::BeehiveShaftConveyorLvl));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "FishData.fishMass"));
  EXPECT_NE(ReadFile(File(SaveType::BeehiveShaftConveyorLvl)).find("\"fishMass\": 0.0"), std::string::npos);
  // Clears what the save left in the static records, so the value checked below is not a leftover.
  ResetRecords();
  ASSERT_TRUE(Load(SaveType::BeehiveShaftConveyorLvl));  // the file still reads
  EXPECT_EQ(SaveSystem::_saveBeehiveShaftConveyorData.FishData.fishMass, 0.0f);
}

// A delete that fails names every file that stayed, each with its own reason, and no file that went.
struct FailedDeleteCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* name;
  std::vector<std::string> files;       // suffixes of the save file's path that exist: "", ".bak", ".tmp"
  std::vector<std::string> folders;     // suffixes that are folders instead of files
  bool lock = true;                     // the folder refuses removals
  std::vector<std::string> stays;       // suffixes named as not deleted
  std::string reason;                   // in each of those (any reason when empty)
};

class FailedDelete : public SaveFolderTest, public ::testing::WithParamInterface<FailedDeleteCase> {};

TEST_P(FailedDelete, NamesEachFileThatStayedAndWhy) {
  const FailedDeleteCase& c = GetParam();
  const std::string path = File(SaveType::Hero).string();
  // Files and folders are made before the lock is taken, so the lock can only get in the way of
  // the delete.
  for (const auto& suffix : c.files) beehive_test::WriteFile(path + suffix, "{}");
  for (const auto& suffix : c.folders) fs::create_directory(path + suffix);
  beehive_test::LockedFolder lock(dir.path().string());
  // A case without a lock gives it up at once and passes over the check below, so it also runs
  // where folders cannot be locked.
  if (!c.lock) lock.Unlock();
  else if (!lock.ok()) GTEST_SKIP() << "this file system cannot lock a folder";
  eng::log::Capture log;
  SaveSystem::DeleteDataFile(SaveType::Hero);
  lock.Unlock();
  std::vector<std::string> errors;
  // The captured texts come without their level, so each is looked up again as an error to pick
  // out the error lines.
  for (const auto& line : log.Texts())
    if (log.Contains(eng::LogLevel::Error, line)) errors.push_back(line);
  // An ASSERT, because the loop below reads the first element.
  ASSERT_EQ(errors.size(), 1u) << "one line for the one delete";
  // All three suffixes are tried in every case, so a file wrongly named fails as surely as one
  // left out. For FileOnly the plain path must be found, while ".bak" and ".tmp" must not.
  for (const std::string suffix : {"", ".bak", ".tmp"}) {
    const bool stays = std::find(c.stays.begin(), c.stays.end(), suffix) != c.stays.end();
    // The colon right after the path keeps the plain save file from matching the entry of its
    // ".bak". With an empty reason the search ends at the colon and accepts whatever follows.
    EXPECT_EQ(errors[0].find("cannot delete " + path + suffix + ": " + c.reason) != std::string::npos, stays)
        << "\"" << suffix << "\" in: " << errors[0];
  }
}

// In the last case nothing is locked: the ".bak" file goes and must not be named, while the folder
// standing at the save path stays and is reported with the system's own text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedDelete,
    ::testing::Values(FailedDeleteCase{"FileOnly", {""}, {}, true, {""}, ""},
                      FailedDeleteCase{"FileAndBackup", {"", ".bak"}, {}, true, {"", ".bak"}, ""},
                      FailedDeleteCase{"FileBackupAndTemp", {"", ".bak", ".tmp"}, {}, true, {"", ".bak", ".tmp"}, ""},
                      FailedDeleteCase{"FolderInPlaceOfTheFile", {".bak"}, {""}, false, {""}, "Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFolderTest, UnwritableFolderReportsTheFileAndTheGameGoesOn) {
  // Folders cannot be created under /proc, not even by root, so the save fails whoever runs the
  // test.
  SaveSystem::SetPersistentDataPath("/proc/beehive-no-such-folder");
  eng::log::Capture log;
  // The failed write still ends the task normally; the error line is the only sign of it.
  ASSERT_TRUE(Save(SaveType::BeehiveFinish));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "/proc/beehive-no-such-folder/lvl_beehiveFinish_save.save"));
  EXPECT_FALSE(log.Contains("Beehive Finish data saved!"));
}

}  // namespace
