// Log lines stay one line of text, whatever bytes a message quotes; the console and the file are
// stamped with frame and game time and filtered by their own levels.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/log.h"
#include "support/files.h"

namespace {

// Puts the global log settings back whatever a test did.
struct LogSettings : ::testing::Test {
  // Read when gtest builds the fixture, which it does afresh for each test before the body runs,
  // so these are the levels in force before the test changed them.
  eng::LogLevel console = eng::log::ConsoleLevel(), file = eng::log::FileLevel();
  ~LogSettings() override {
    eng::log::SetConsoleLevel(console);
    eng::log::SetFileLevel(file);
    // The logger is global: without this a test that stopped early at an ASSERT would leave later
    // tests writing into its file.
    eng::log::SetFile("");
    eng::log::SetClock(0, 0);
  }
};

TEST_F(LogSettings, ControlBytesAreWrittenAsEscapesToCapturesAndFiles) {
  beehive_test::TempDir dir;
  const std::string file = dir / "log.txt";
  ASSERT_TRUE(eng::log::SetFile(file));
  eng::log::SetClock(12, 3.5);
  eng::log::Capture capture;
  // The length is given because the text holds a zero byte; built from the bare literal, the
  // string would end after \x01. The 30 bytes run from "bad file: " (10) to the closing \x7f.
  eng::log::Error(std::string("bad file: \x01\x00\x1b[2Jtail\nnext\tcol\x7f", 30));
  // Detached before the file is read back below.
  eng::log::SetFile("");
  ASSERT_EQ(capture.Lines().size(), 1u);
  // A newline would split the entry, so it becomes \x0a, while a tab stays as it is.
  EXPECT_EQ(capture.Lines()[0].text, "bad file: \\x01\\x00\\x1b[2Jtail\\x0anext\tcol\\x7f");
  EXPECT_EQ(beehive_test::ReadFile(file), "[error] f12 3.500s bad file: \\x01\\x00\\x1b[2Jtail\\x0anext\tcol\\x7f\n");
  EXPECT_EQ(capture.CountOf(eng::LogLevel::Error), 1u);
}

TEST_F(LogSettings, ConsoleAndFileEachKeepTheirOwnLevelAndCapturesSeeEverything) {
  beehive_test::TempDir dir;
  const std::string file = dir / "log.txt";
  ASSERT_TRUE(eng::log::SetFile(file));
  eng::log::SetConsoleLevel(eng::LogLevel::Error);
  eng::log::SetFileLevel(eng::LogLevel::Message);
  eng::log::Capture capture;
  // Counts run on for the whole process, so the test compares against a starting value instead of
  // expecting 1.
  const std::size_t traces = eng::log::Count(eng::LogLevel::Trace);
  ::testing::internal::CaptureStderr();
  eng::log::SetClock(7, 0.125);
  eng::log::Trace("step detail");
  eng::log::Message("walk started");
  eng::log::SetClock(8, 0.1417);
  eng::log::Error("save failed");
  const std::string console = ::testing::internal::GetCapturedStderr();
  eng::log::SetFile("");
  // Time is printed with three decimals, so 0.1417 shows as 0.142. The message line is below the
  // console's Error level.
  EXPECT_EQ(console, "[error] f8 0.142s save failed\n");
  EXPECT_EQ(beehive_test::ReadFile(file), "[message] f7 0.125s walk started\n[error] f8 0.142s save failed\n");
  // The trace is below both levels, yet the capture still receives it.
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"step detail", "walk started", "save failed"}));
  EXPECT_EQ(eng::log::Count(eng::LogLevel::Trace), traces + 1) << "filtered lines are still counted";
}

TEST(LogLevels, NamesParseBackAndNothingElseDoes) {
  for (eng::LogLevel l : {eng::LogLevel::Trace, eng::LogLevel::Message, eng::LogLevel::Warning, eng::LogLevel::Error}) {
    eng::LogLevel back = eng::LogLevel::Error;
    EXPECT_TRUE(eng::log::ParseLevel(eng::log::LevelName(l), back));
    EXPECT_EQ(back, l);
  }
  eng::LogLevel out;
  // Matching is exact: another case, a shortened name or a trailing space is refused.
  for (const char* bad : {"", "Trace", "info", "warn", "error "}) EXPECT_FALSE(eng::log::ParseLevel(bad, out)) << bad;
}

}  // namespace
