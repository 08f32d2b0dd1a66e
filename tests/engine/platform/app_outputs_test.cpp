// Every output of a run (--screenshot, --dump-state, --record, --log and a script's screenshot and dump
// steps) either lands complete or fails the run with exit 1 and one line naming the file and the reason,
// leaving no file behind: full disk (/dev/full, a file size limit), a missing folder, a file in place of
// the folder, a folder in place of the file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>

#include "engine/log/log.h"
#include "engine/log/output_file.h"
#include "engine/platform/app.h"
#include "support/files.h"

namespace eng {
namespace {
using beehive_test::ReadFile;
using beehive_test::TempDir;
using beehive_test::WriteFile;
namespace fs = std::filesystem;

// Writes beyond `bytes` fail with "File too large", as on a disk that has filled up.
class FileSizeLimit {
 public:
  // Lowers the limit for the whole process, so while the object lives any file written here is
  // bound by it, the test's own helper files included. Create it after those are written.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Passing the limit also raises SIGXFSZ, whose default action kills the process. With the
    // signal ignored, the write returns an error that the code under test can report.
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit r = saved_;
    // Only the soft limit changes. The hard limit stays as saved, so the destructor can raise the
    // soft one again without special rights.
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
};

// One way to ask the app for an output. `set` points the options at the path, and for the script
// steps it also writes the script that names it.
struct Output {
  const char* name;
  std::function<void(AppOptions&, const std::string& path, const TempDir&)> set;
};

struct Place {
  const char* name;
  std::function<std::string(const TempDir&)> path;  // the target
  // Text that must appear somewhere in the app's error.
  const char* reason;
  bool sizeLimit = false;  // the target is fine, the disk is "full"
};

TEST(AppOutputsTest, AFailedWriteExitsOneNamesTheFileAndLeavesNothing) {
  const std::vector<Output> outputs = {
      {"--screenshot", [](AppOptions& o, const std::string& p, const TempDir&) { o.screenshot = p; }},
      {"--dump-state", [](AppOptions& o, const std::string& p, const TempDir&) { o.dumpState = p; }},
      {"--record", [](AppOptions& o, const std::string& p, const TempDir&) { o.record = p; }},
      {"--log", [](AppOptions& o, const std::string& p, const TempDir&) { o.logFile = p; }},
      {"script screenshot step",
       [](AppOptions& o, const std::string& p, const TempDir& t) {
         o.script = t / "s.json";
         // The path goes into the JSON as it is, which works as long as it holds no quote or
         // backslash. The step is due at 0.1 s, well inside the 20 frames of the run.
         WriteFile(o.script, R"({"steps": [{"at": 0.1, "screenshot": ")" + p + R"("}]})");
       }},
      {"script dump step",
       [](AppOptions& o, const std::string& p, const TempDir& t) {
         o.script = t / "s.json";
         WriteFile(o.script, R"({"steps": [{"at": 0.1, "dump": ")" + p + R"("}]})");
       }},
  };
  const std::vector<Place> places = {
      {"/dev/full", [](const TempDir&) { return std::string("/dev/full"); }, "No space left on device"},
      {"a full disk", [](const TempDir& t) { return t / "out/file.out"; }, "File too large", true},
      {"a missing folder", [](const TempDir& t) { return t / "missing/file.out"; }, "No such file or directory"},
      {"a file for the folder", [](const TempDir& t) { return t / "plain/file.out"; }, "Not a directory"},
      {"a folder for the file", [](const TempDir& t) { return t / "out"; }, "is a folder"},
  };
  for (const Output& output : outputs) {
    for (const Place& place : places) {
      SCOPED_TRACE(std::string(output.name) + " to " + place.name);
      TempDir tmp;
      fs::create_directories(tmp / "out");
      WriteFile(tmp / "plain", "a file");
      AppOptions o;
      o.headless = true;
      o.content = beehive_test::TestData("platform/content");
      o.dataDir = tmp / "data";
      o.frames = 20;
      const std::string target = place.path(tmp);
      output.set(o, target, tmp);
      int code = -1;
      std::string error;
      {
        // The limit starts after `output.set`, because a script file is longer than 8 bytes and
        // could not be written under it. It is declared before `app`, so the app is also destroyed
        // while the limit still holds.
        FileSizeLimit limit(place.sizeLimit ? 8 : RLIM_INFINITY);
        App app(o);
        if (app.Start()) {
          // Gives the --log case a line to write.
          log::Message("a line for the log file");
          while (app.StepFrame()) {
          }
          // A target may be refused in Start or fail later in the run. Both ways must end in the
          // same code and the same kind of message, so the checks below don't ask which it was.
          code = app.Finish();
        } else {
          code = app.exitCode();
        }
        // Copied out because `app` ends with this block, while the checks run after the limit is
        // lifted.
        error = app.error();
      }
      EXPECT_EQ(code, kExitFailure);
      EXPECT_NE(error.find(target), std::string::npos) << error;
      EXPECT_NE(error.find(place.reason), std::string::npos) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
      // In these two places the folder around the target exists, so a partial file could really be
      // there.
      if (place.sizeLimit || std::string(place.name) == "a folder for the file") {
        EXPECT_FALSE(fs::is_regular_file(target)) << "a partial file is left";
      }
      for (const auto& e : fs::recursive_directory_iterator(tmp.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << "left behind: " << e.path();
    }
  }
}

// A failed write must keep the old file, and a good one must replace it: 1000 bytes against a
// limit of 64 fail, then "new" goes through.
TEST(AppOutputsTest, ARewrittenOutputReplacesTheOldFileWhole) {
  TempDir tmp;
  const std::string dump = tmp / "state.json";
  WriteFile(dump, "an older dump");
  {
    FileSizeLimit limit(64);
    std::string error;
    EXPECT_FALSE(WriteOutputFile(dump, std::string(1000, 'x'), error));
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  }
  EXPECT_EQ(ReadFile(dump), "an older dump") << "a failed write keeps the complete earlier file";
  std::string error;
  ASSERT_TRUE(WriteOutputFile(dump, "new", error)) << error;
  EXPECT_EQ(ReadFile(dump), "new");
  // One entry means that state.json is alone in the folder, so neither write left a helper file
  // beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace eng
