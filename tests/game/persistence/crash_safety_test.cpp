// A process killed at any moment while it saves leaves each file holding either the complete old
// text or the complete new text, never a mix, a truncation or nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/persistence/save_file_store.h"
#include "save_test_support.h"

using namespace save_test;
namespace store = beehive::save_file_store;

namespace {

std::string BigText(char fill) {
  // Large enough that a kill often lands inside a write.
  std::string s = "{\n    \"blob\": \"";
  s.append(256 * 1024, fill);
  s += "\"\n}\n";
  return s;
}

bool AnyText(const std::string&) { return true; }

// Kills a child that keeps rewriting the files with write(n) (alternating texts a and b) at random
// moments; after each kill every file and its backup holds a or b whole.
void KillWhileWriting(const std::vector<std::string>& paths, int kills,
                      const std::function<void(unsigned)>& write) {
  const std::string a = BigText('a'), b = BigText('b');
  for (const std::string& path : paths) {
    std::string error;
    ASSERT_TRUE(store::WriteReplacing(path, a, &AnyText, error)) << error;
  }
  std::mt19937 rng(20261222);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  int killedMidRun = 0;
  for (int i = 0; i < kills; ++i) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
      for (unsigned n = 0;; ++n) write(n);
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) ++killedMidRun;

    for (const std::string& path : paths) {
      const std::string now = ReadFile(path);
      ASSERT_TRUE(now == a || now == b) << "kill " << i << ": " << path << " holds " << now.size() << " bytes";
      if (fs::exists(store::BackupPath(path))) {
        const std::string backup = ReadFile(store::BackupPath(path));
        ASSERT_TRUE(backup == a || backup == b) << "kill " << i << ": backup holds " << backup.size() << " bytes";
      }
    }
  }
  EXPECT_EQ(killedMidRun, kills);
}

TEST(CrashSafety, KilledWhileSavingLeavesOldOrNewCompleteText) {
  TempDir dir;
  const std::string path = (dir.path() / "hero_save.save").string();
  const std::string a = BigText('a'), b = BigText('b');
  KillWhileWriting({path}, 220, [&](unsigned n) {
    std::string e;
    store::WriteReplacing(path, (n % 2) ? a : b, &AnyText, e);
  });
}

// A check point's files go out as one batch with a single folder flush at its end: a kill anywhere
// in it still leaves every file whole.
TEST(CrashSafety, KilledWhileSavingABatchLeavesEveryFileOldOrNewComplete) {
  TempDir dir;
  std::vector<std::string> paths;
  for (const char* name : {"hero_save.save", "game_save.save", "lvl_beehiveSubLvl_save.save"})
    paths.push_back((dir.path() / name).string());
  const std::string a = BigText('a'), b = BigText('b');
  KillWhileWriting(paths, 120, [&](unsigned n) {
    std::vector<store::FileWrite> batch;
    for (const std::string& p : paths) batch.push_back({p, (n % 2) ? a : b, &AnyText});
    std::size_t written = 0;
    std::string e;
    store::WriteAllReplacing(batch, written, e);
  });
}

}  // namespace
