#pragma once
// Files and log lines as tests look at them: whole files read and written as bytes, text order checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace beehive_test {

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Writes the bytes, replacing the file; a failure fails the test.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// A folder of the test data (tests/data/<relative>).
std::string TestData(const std::string& relative);

// True when every text of `wanted` appears in `lines` in this order (other lines may come between).
::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted);

}  // namespace beehive_test
