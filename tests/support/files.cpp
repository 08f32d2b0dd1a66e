/*
 * Gives tests whole-file byte access and a subsequence check whose single cursor only moves
 * forward through the lines.
 */
#include "support/files.h"

#include <fstream>
#include <sstream>

namespace beehive_test {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing first flushes the buffer, so a failed final write also shows in good() below.
  out.close();
  EXPECT_TRUE(out.good()) << "cannot write " << path;
}

std::string TestData(const std::string& relative) { return std::string(BEEHIVE_TEST_DATA) + "/" + relative; }

::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  std::size_t at = 0;
  for (const auto& w : wanted) {
    while (at < lines.size() && lines[at] != w) ++at;
    if (at == lines.size()) {
      std::string all;
      for (auto& l : lines) all += "  " + l + "\n";
      return ::testing::AssertionFailure() << "\"" << w << "\" missing or out of order in:\n" << all;
    }
    // Steps past the match, so a text wanted twice needs two lines: wanted {a, a} fails on lines
    // {a, b}.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace beehive_test
