#pragma once
// Output files of a run (screenshots, state dumps, recordings, the log file): written under a temporary
// name in the target's folder, flushed to disk and renamed over the target only when complete, so a
// failed write (full disk, unwritable folder) leaves no partial file and reports the reason.
// A target that exists and is not a regular file (a device such as /dev/null or /dev/full, a pipe) is
// written directly: it cannot be renamed over, and there is no partial file to leave.
#include <cstdio>
#include <string>
#include <string_view>

namespace eng {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // an uncommitted file is thrown away
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // false: error says "<path>: <reason>".
  bool Open(const std::string& path, std::string& error);
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  // Appends; the first failure is remembered and reported by Commit.
  void Write(std::string_view data);
  void Flush();
  // Finishes the file and puts it in place; false: error names the file and the reason, and nothing is
  // left at the target (an earlier complete file there stays as it was).
  bool Commit(std::string& error);
  void Discard();

 private:
  std::FILE* file_ = nullptr;
  std::string path_, temp_;  // temp_ empty: written in place (not a regular file)
  int errno_ = 0;
};

// The whole text in one go.
bool WriteOutputFile(const std::string& path, std::string_view data, std::string& error);

}  // namespace eng
