/*
 * Reads, replaces, sets aside and deletes save files through POSIX calls. A replacing write goes
 * through a temporary file, a flush, a backup link and a rename, then a folder flush; a batch
 * repeats the file part and flushes the folders at the end. One process-wide mutex covers writes,
 * moves and deletions, while reads take no lock and rely on the rename swapping whole files.
 */
#include "game/persistence/save_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace beehive::save_file_store {
namespace {

// One writer at a time: two saves of a file never interleave, whoever calls.
std::mutex& WriteMutex() {
  // A function-local static is built on first use, and its initialisation is thread-safe.
  static std::mutex m;
  return m;
}

// Reads errno, so callers build the reason before close or unlink can change it.
std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
  // A bare name such as "a.save" has no parent part, so its folder is ".".
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // write may accept less than asked: of 10000 bytes it may take 4096, and the loop goes on with
    // the remaining 5904.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal arrived before anything was written; the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A rename changes the folder's entries, which flushing the file itself does not cover.
bool SyncFolder(const std::string& folder, std::string& error) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason("cannot open folder", folder);
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) error = Reason("cannot flush folder", folder);
  ::close(fd);
  return ok;
}

bool ReadFd(int fd, std::string& out) {
  out.clear();
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Zero bytes means end of file. After an error, out may hold the part read so far.
    if (n == 0) return true;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

// The previous file becomes the backup through a hard link, so the file itself is never missing.
void KeepBackup(const std::string& path, bool (*isGood)(const std::string&)) {
  std::string previous, ignored;
  // An unreadable or rejected previous file leaves the existing backup alone.
  if (!Read(path, previous, ignored)) return;
  if (isGood && !isGood(previous)) return;
  // link refuses a name that exists, whereas rename replaces it. So the link is made under a
  // staging name, cleared of leftovers first, and then renamed over the old backup.
  std::string staging = BackupPath(path) + ".tmp";
  ::unlink(staging.c_str());
  if (::link(path.c_str(), staging.c_str()) != 0) return;
  if (::rename(staging.c_str(), BackupPath(path).c_str()) != 0) ::unlink(staging.c_str());
}

}  // namespace

bool Exists(const std::string& path) {
  struct stat st;
  // stat follows links, so a link whose target is gone does not count here, though Present reports
  // it.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Present(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// When the open fails, out keeps its old contents; after a failed read it may hold part of the
// file.
bool Read(const std::string& path, std::string& out, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason("cannot open", path);
    return false;
  }
  bool ok = ReadFd(fd, out);
  if (!ok) error = Reason("cannot read", path);
  ::close(fd);
  return ok;
}

namespace {

// Everything of a replacing write but the folder flush; the caller holds the write lock.
bool WriteOneLocked(const std::string& path, const std::string& text, bool (*isGood)(const std::string&),
                    std::string& error) {
  const std::string folder = FolderOf(path);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create folder " + folder + ": " + ec.message();
    return false;
  }
  const std::string temp = TempPath(path);
  // O_TRUNC reuses a temporary file left behind by an interrupted write.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Reason("cannot create", temp);
    return false;
  }
  if (!WriteAll(fd, text)) {
    error = Reason("cannot write", temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  // Flushed before the rename; otherwise the new name could reach the disk ahead of the contents.
  if (::fsync(fd) != 0) {
    error = Reason("cannot flush", temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  // close can still report a write error, so its failure drops the new text too.
  if (::close(fd) != 0) {
    error = Reason("cannot close", temp);
    ::unlink(temp.c_str());
    return false;
  }
  // Must come before the rename, while path still names the old contents. A backup that cannot be
  // made does not stop the write.
  if (Exists(path)) KeepBackup(path, isGood);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = Reason("cannot replace", path);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool WriteReplacing(const std::string& path, const std::string& text, bool (*isGood)(const std::string&),
                    std::string& error) {
  std::lock_guard<std::mutex> lock(WriteMutex());
  // If only the folder flush fails, the result is false although the file has already been
  // replaced.
  return WriteOneLocked(path, text, isGood, error) && SyncFolder(FolderOf(path), error);
}

bool WriteAllReplacing(const std::vector<FileWrite>& files, std::size_t& written, std::string& error) {
  std::lock_guard<std::mutex> lock(WriteMutex());
  std::vector<std::string> folders;
  written = 0;
  bool ok = true;
  for (const FileWrite& f : files) {
    if (!WriteOneLocked(f.path, f.text, f.isGood, error)) {
      ok = false;
      break;
    }
    const std::string folder = FolderOf(f.path);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    // Counts completed renames: if the second of three files fails, written is 1 and the third is
    // not tried.
    ++written;
  }
  // The renames done so far reach the disk even when a later file failed.
  for (const std::string& folder : folders) {
    std::string syncError;
    // A write error found earlier is kept; a flush error is reported only when there was none.
    if (!SyncFolder(folder, syncError) && ok) {
      error = syncError;
      ok = false;
    }
  }
  return ok;
}

bool MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
  std::lock_guard<std::mutex> lock(WriteMutex());
  // Exists follows links, so a link to a regular file takes the link and unlink route below.
  const bool regular = Exists(path);
  for (int n = 1; n < 100000; ++n) {
    std::string candidate = path + ".corrupt-" + std::to_string(n);
    struct stat st;
    // Skips names in use: with ".corrupt-1" present, the next try is ".corrupt-2".
    if (::lstat(candidate.c_str(), &st) == 0) continue;
    if (!regular) {
      // A folder or other entry cannot be linked; a rename that refuses to replace does the same.
      if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) != 0) {
        // Another process took the name after the lstat check, so the next number is tried.
        if (errno == EEXIST) continue;
        error = Reason("cannot move aside", path);
        return false;
      }
      movedTo = candidate;
      std::string ignored;
      // The move has already happened, so a failed folder flush does not turn it into an error.
      SyncFolder(FolderOf(path), ignored);
      return true;
    }
    // link + unlink rather than rename: never replaces a file that appeared meanwhile.
    if (::link(path.c_str(), candidate.c_str()) != 0) {
      if (errno == EEXIST) continue;
      error = Reason("cannot move aside", path);
      return false;
    }
    if (::unlink(path.c_str()) != 0) {
      // Linked but not removed: the damaged file would stay in place, so take the copy back.
      error = Reason("cannot move aside", path);
      ::unlink(candidate.c_str());
      return false;
    }
    movedTo = candidate;
    std::string ignored;
    SyncFolder(FolderOf(path), ignored);
    return true;
  }
  error = "cannot move aside " + path + ": no free name";
  return false;
}

bool Remove(const std::string& path, std::string& error) {
  std::lock_guard<std::mutex> lock(WriteMutex());
  bool ok = true;
  error.clear();
  // Every file that stays is named with its own reason.
  for (const std::string& p : {path, BackupPath(path), TempPath(path)}) {
    // A failure does not end the loop, so the remaining files are still tried.
    if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
      error += (error.empty() ? "" : "; ") + Reason("cannot delete", p);
      ok = false;
    }
  }
  std::string ignored;
  SyncFolder(FolderOf(path), ignored);
  return ok;
}

}  // namespace beehive::save_file_store
