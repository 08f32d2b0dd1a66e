// Hostile JSON: every file of the parsing test corpus, given as each save file, gives a clean load or
// a clear error; never a crash, a hang or a sanitizer report.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/log/log.h"
#include "game/persistence/save_text_reader.h"
#include "save_test_support.h"

using beehive::SaveSystem;
using beehive::SaveType;
using namespace save_test;

namespace {

std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(BEEHIVE_TEST_DATA "/json-test-suite/test_parsing"))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Reads text as every record; true when any of them took it.
bool ReadAsEveryRecord(const std::string& text) {
  bool any = false;
  auto one = [&](auto record) { any |= beehive::ReadSaveText(text, record).ok; };
#define BEEHIVE_READ(type, file, W, ...) one(beehive::W{});
  BEEHIVE_SAVE_TABLE(BEEHIVE_READ)
#undef BEEHIVE_READ
  return any;
}

TEST(JsonCorpus, EveryRecordReaderSurvivesEveryFile) {
  const auto files = CorpusFiles();
  ASSERT_GT(files.size(), 300u);
  for (const auto& f : files) {
    const std::string name = f.filename().string();
    const bool accepted = ReadAsEveryRecord(ReadFile(f));
    // Invalid JSON is never taken for a save.
    if (name.rfind("n_", 0) == 0) {
      EXPECT_FALSE(accepted) << name;
    }
    // Valid JSON is taken exactly when it is an object (unknown keys are ignored).
    if (name.rfind("y_object", 0) == 0) {
      EXPECT_TRUE(accepted) << name;
    }
  }
}

TEST_F(SaveFolderTest, EveryFileLoadedAsASaveFileIsAppliedOrKeptAside) {
  eng::log::SetConsoleLevel(eng::LogLevel::Error);
  const std::string path = File(SaveType::GameSettings).string();
  int keptAside = 0, loaded = 0;
  for (const auto& f : CorpusFiles()) {
    const std::string text = ReadFile(f);
    WriteFile(path, text);
    eng::log::Capture log;
    ASSERT_TRUE(Load(SaveType::GameSettings)) << f.filename();
    if (log.Contains("Game settings data loaded!")) {
      ++loaded;
      EXPECT_TRUE(fs::exists(path));
    } else {
      ++keptAside;
      EXPECT_TRUE(log.Contains(eng::LogLevel::Error, path)) << f.filename();
      EXPECT_FALSE(fs::exists(path)) << f.filename();
    }
    SaveSystem::DeleteDataFile(SaveType::GameSettings);
  }
  EXPECT_GT(loaded, 0);
  EXPECT_GT(keptAside, 0);
  // Every damaged file is still there, under its own name.
  int copies = 0;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++copies;
  EXPECT_EQ(copies, keptAside);
}

}  // namespace
