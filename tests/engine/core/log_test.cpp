// Log lines stay one line of text, whatever bytes a message quotes.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/log.h"
#include "support/files.h"

TEST(Log, ControlBytesAreWrittenAsEscapesToCapturesAndFiles) {
  beehive_test::TempDir dir;
  const std::string file = dir / "log.txt";
  ASSERT_TRUE(eng::log::SetFile(file));
  eng::log::Capture capture;
  eng::log::Error(std::string("bad file: \x01\x00\x1b[2Jtail\nnext\tcol\x7f", 30));
  eng::log::SetFile("");
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].text, "bad file: \\x01\\x00\\x1b[2Jtail\\x0anext\tcol\\x7f");
  EXPECT_EQ(beehive_test::ReadFile(file), "[error] bad file: \\x01\\x00\\x1b[2Jtail\\x0anext\tcol\\x7f\n");
  EXPECT_EQ(capture.CountOf(eng::LogLevel::Error), 1u);
}
