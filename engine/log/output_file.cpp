/*
 * Writes a file so that its target name only ever gets complete content. Open picks a temporary
 * file or, for a device or pipe, the target itself; Write and Flush keep the first error in errno_
 * and do nothing after it; Commit syncs, closes and renames, or removes the temporary file. An
 * empty temp_ marks direct writing throughout.
 */
#include "engine/log/output_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {
// Without the fallback, an error number of 0 would read as success in a failure message.
std::string Reason(int err) { return std::strerror(err ? err : EIO); }
}  // namespace

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Open(const std::string& path, std::string& error) {
  Discard();
  errno_ = 0;
  path_ = path;
  struct stat st{};
  // Caught here because a temporary file beside a folder would open well and fail only at the
  // rename.
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = path + ": is a folder";
    return false;
  }
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
      error = path + ": cannot be written: " + Reason(errno);
      return false;
    }
    return true;
  }
  // The temporary name sits beside the target, so the rename stays on one file system.
  temp_ = path + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = path + ": cannot be written: " + Reason(errno);
    // Cleared so that Discard does not unlink a file this object never created.
    temp_.clear();
    return false;
  }
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    error = path + ": cannot be written: " + Reason(errno);
    ::close(fd);
    ::unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  return true;
}

void OutputFile::Write(std::string_view data) {
  if (!file_ || errno_ || data.empty()) return;
  // Cleared so that a stale value is not taken for the cause of this failure.
  errno = 0;
  if (std::fwrite(data.data(), 1, data.size(), file_) != data.size()) errno_ = errno ? errno : EIO;
}

void OutputFile::Flush() {
  if (!file_ || errno_) return;
  errno = 0;
  if (std::fflush(file_) != 0) errno_ = errno ? errno : EIO;
}

bool OutputFile::Commit(std::string& error) {
  if (!file_) {
    error = path_ + ": not open";
    return false;
  }
  Flush();
  // The data must be on disk before the rename, or a system crash could leave the target name on
  // incomplete content.
  if (!errno_ && !temp_.empty() && ::fsync(::fileno(file_)) != 0) errno_ = errno ? errno : EIO;
  errno = 0;
  // Closed even after an error, to release the handle; an earlier error is kept as the reason.
  if (std::fclose(file_) != 0 && !errno_) errno_ = errno ? errno : EIO;
  file_ = nullptr;
  if (!errno_ && !temp_.empty() && ::rename(temp_.c_str(), path_.c_str()) != 0) errno_ = errno ? errno : EIO;
  if (errno_) {
    error = path_ + ": cannot be written: " + Reason(errno_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  temp_.clear();
  return true;
}

void OutputFile::Discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool WriteOutputFile(const std::string& path, std::string_view data, std::string& error) {
  OutputFile f;
  if (!f.Open(path, error)) return false;
  f.Write(data);
  return f.Commit(error);
}

}  // namespace eng
