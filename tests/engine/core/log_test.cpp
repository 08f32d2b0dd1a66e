// Log lines stay one line of text, whatever bytes a message quotes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/log.h"
#include "support/temp_dir.h"

TEST(Log, ControlBytesAreWrittenAsEscapesToCapturesAndFiles) {
  beehive_test::TempDir dir;
  const std::string file = dir / "log.txt";
  ASSERT_TRUE(eng::log::SetFile(file));
  eng::log::Capture capture;
  eng::log::Error(std::string("bad file: \x01\x00\x1b[2Jtail\nnext\tcol\x7f", 30));
  eng::log::SetFile("");
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].text, "bad file: \\x01\\x00\\x1b[2Jtail\\x0anext\tcol\\x7f");
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "[error] bad file: \\x01\\x00\\x1b[2Jtail\\x0anext\tcol\\x7f\n");
  EXPECT_EQ(capture.CountOf(eng::LogLevel::Error), 1u);
}
