#pragma once
// Makes a folder refuse new, removed and renamed entries for as long as the object lives: read-only
// permissions for an ordinary user; for root (who ignores permissions) the file system's "immutable"
// flag. ok() is false where neither can be had (then the test should skip).
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace beehive_test {

class LockedFolder {
 public:
  explicit LockedFolder(const std::string& path) : path_(path) {
    if (::geteuid() != 0) {
      struct stat st;
      if (::stat(path.c_str(), &st) != 0) return;
      mode_ = st.st_mode & 07777;
      ok_ = ::chmod(path.c_str(), 0555) == 0;
      return;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      ok_ = immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
  }
  ~LockedFolder() { Unlock(); }
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;

  bool ok() const { return ok_; }
  void Unlock() {
    if (!ok_) return;
    ok_ = false;
    if (!immutable_) {
      ::chmod(path_.c_str(), mode_);
      return;
    }
    int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }

 private:
  std::string path_;
  bool ok_ = false;
  bool immutable_ = false;
  mode_t mode_ = 0755;
};

}  // namespace beehive_test
