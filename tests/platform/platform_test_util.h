/*
 * Reads and writes whole files in binary mode, so the bytes pass through unchanged, and builds the
 * path of the platform test content.
 */
#pragma once
// Temporary folders and file helpers for the platform tests.
#include "support/temp_dir.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>


namespace eng::testing_platform {

using TempDir = beehive_test::TempDir;

// A path that cannot be opened gives an empty string, just as an empty file does.
inline std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
}

inline std::string TestContent() { return std::string(BEEHIVE_TEST_DATA) + "/platform/content"; }

}  // namespace eng::testing_platform
