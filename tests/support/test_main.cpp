#include <gtest/gtest.h>

#include "engine/log/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read the log through captures; keep the console for errors only.
  eng::log::SetConsoleLevel(eng::LogLevel::Error);
  return RUN_ALL_TESTS();
}
