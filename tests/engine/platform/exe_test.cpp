/*
 * Starts the built program through the shell, as a user would, and checks its exit code and the
 * text it prints. RunExe sends both output streams to files in the temp folder and reads them back
 * once the program has ended. In these cases 0 is success, 2 a command line, input or window that
 * is refused, and 1 a run that fails on its scene or its output.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "support/files.h"

namespace eng {
namespace {
using beehive_test::ReadFile;
using beehive_test::TempDir;
using beehive_test::WriteFile;

struct ExeResult {
  // Stays -1 when the program did not exit by itself, for example when a signal ended it.
  int code = -1;
  std::string out, err;
};

// `env` is handed to the env command as it stands, so it may hold options such as -u NAME as well
// as assignments. A caller's value replaces the default, including the dummy video driver. `args`
// is not quoted here, so callers put quotes around their own paths.
ExeResult RunExe(const TempDir& tmp, const std::string& args, const std::string& env = "SDL_VIDEODRIVER=dummy") {
  ExeResult r;
  // `/` binds tighter than `+`, so the two file paths are built before the text is joined. The
  // shell empties both files at each call, so a result never holds text from an earlier one.
  std::string cmd = "env " + env + " SDL_AUDIODRIVER=dummy '" + BEEHIVE_EXE + "' " + args + " >'" +
                    tmp / "out.txt" + "' 2>'" + tmp / "err.txt" + "'";
  int status = std::system(cmd.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(tmp / "out.txt");
  r.err = ReadFile(tmp / "err.txt");
  return r;
}

TEST(BeehiveExeTest, ExitCodesAndMessages) {
  TempDir tmp;
  const std::string content = "--content '" + beehive_test::TestData("platform/content") + "' --data-dir '" + tmp / "data" + "'";
  WriteFile(tmp / "bad.json", R"({"steps": [{"at": 0, "tap": {"screen": [1]}}]})");
  // A copy of the test content whose start scene file is broken.
  const std::string broken = tmp / "broken";
  std::filesystem::copy(beehive_test::TestData("platform/content"), broken, std::filesystem::copy_options::recursive);
  // The JSON breaks off in the middle of a list. Overwriting files that exist adds no entries to
  // the folder being walked.
  for (const auto& e : std::filesystem::directory_iterator(broken + "/scenes")) WriteFile(e.path(), "{\"objects\": [");
  // Long enough to show whether a message repeats it, yet short enough to pass: the shell gets the
  // whole command as one argument, which Linux limits to 128 KiB.
  const std::string hugeScene(100000, 's');
  struct Case {
    std::string args;
    int code;
    std::string mention;  // in stderr (or stdout for code 0)
  };
  const std::vector<Case> cases = {
      {"--frobnicate", 2, "unknown option --frobnicate"},
      {"--seconds abc", 2, "--seconds"},
      {"--frames", 2, "--frames: missing value"},
      {"--size 12x", 2, "--size"},
      {"--headless --content '" + tmp / "missing" + "'", 2, "content cannot be loaded"},
      {"--headless " + content + " --script '" + tmp / "bad.json" + "'", 2, "bad.json: step 0"},
      {"--headless " + content + " --script '" + tmp / "nope.json" + "'", 2, "nope.json: cannot be read"},
      {"--headless " + content + " --scene Nowhere", 2, "no scene \"Nowhere\""},
      {content + " --render --frames 3", 2, "--render: only with --headless"},
      {"--headless --render " + content + " --frames 3", 0, ""},
      {"--headless " + content + " --scene " + hugeScene, 2, "(100000 bytes)"},
      {"--headless " + content + " --script '" + tmp.path().string() + "'", 2, "is a folder, not a script file"},
      {"--headless --seconds 0x10 " + content, 2, "--seconds"},
      {"--headless --content '" + broken + "' --data-dir '" + tmp / "data" + "' --frames 3", 1, "cannot be loaded"},
      {"--help", 0, "--screenshot FILE"},
      {"--validate " + content, 0, "content is valid"},
      {"--headless " + content + " --frames 3 --dump-state '" + tmp / "d.json" + "'", 0, ""},
      {"--headless " + content + " --frames 3 --dump-state '" + tmp / "no/such/dir/d.json" + "'", 1, "state dump"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    ExeResult r = RunExe(tmp, c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    const std::string& text = c.code == 0 ? r.out : r.err;
    // An empty `mention` is found in any text, so those cases check the exit code only.
    EXPECT_NE(text.find(c.mention), std::string::npos) << "stdout: " << r.out.substr(0, 2000) << "\nstderr: " << r.err.substr(0, 2000);
    // One full copy of the 100000-byte scene name would already break this bound.
    EXPECT_LT(r.err.size(), 20000u) << "a long name is repeated in the messages";
  }
  // Written by the --dump-state case that succeeds. The failing case after it aims at another
  // path.
  EXPECT_NE(ReadFile(tmp / "d.json").find("\"frame\": 3"), std::string::npos);
}

// A window run names the video driver and renderer it got; an output nobody can see is an error unless
// it was asked for by name.
TEST(BeehiveExeTest, WindowSaysWhatItGotAndRefusesAnInvisibleFallback) {
  TempDir tmp;
  // No --headless here, so the program has to open a window.
  const std::string args = "--content '" + beehive_test::TestData("platform/content") + "' --data-dir '" + tmp / "data" + "' --frames 3";
  ExeResult asked = RunExe(tmp, args);
  EXPECT_EQ(asked.code, 0) << asked.err;
  EXPECT_NE(asked.err.find("window: video driver \"dummy\", renderer \""), std::string::npos) << asked.err;
  EXPECT_NE(asked.err.find("shows nothing"), std::string::npos) << asked.err;

  // No display: SDL walks on from the real driver to its offscreen one. (Its EGL libraries keep some
  // memory to the end, which a sanitizer build would report as the run's failure.)
  ExeResult fell =
      RunExe(tmp, args, "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11,offscreen ASAN_OPTIONS=detect_leaks=0");
  // Skips only when the program says that the driver is missing. Any other exit with code 1 goes
  // on to fail the check below.
  if (fell.code == 1 && fell.err.find("not available") != std::string::npos)
    GTEST_SKIP() << "this SDL has no offscreen video driver";
  EXPECT_EQ(fell.code, 2) << fell.err;
  EXPECT_NE(fell.err.find("no visible window: SDL fell back to the \"offscreen\" video driver"), std::string::npos)
      << fell.err;
}

}  // namespace
}  // namespace eng
