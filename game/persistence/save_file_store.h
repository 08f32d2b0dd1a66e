#pragma once
// Save files on disk, written so that a crash or a power cut never leaves a half-written file:
// the new text goes to "<file>.tmp" in the same folder, is flushed to disk, and is renamed over the
// file; the folder is flushed too. The file that was replaced stays beside it as "<file>.bak".
// Nothing here touches the world or the log, so writes can run on the background worker.
#include <cstddef>
#include <string>
#include <vector>

namespace beehive::save_file_store {

// Replaces path with text. The previous file becomes the backup only when isGood(previous text)
// holds, so a damaged file never pushes out a good backup. Returns false with a reason.
bool WriteReplacing(const std::string& path, const std::string& text, bool (*isGood)(const std::string&),
                    std::string& error);

// One file of a batch: its path, its new text and the backup rule of WriteReplacing.
struct FileWrite {
  std::string path;
  std::string text;
  bool (*isGood)(const std::string&) = nullptr;
};

// Writes the files in order, each as WriteReplacing does (temporary file, flush, rename, backup), and
// flushes each folder once at the end. Stops at the first file that cannot be written: the ones before
// it are replaced, it and the ones after are untouched. written is how many were replaced; false with a
// reason when one could not be written or a folder could not be flushed (then written is all of them).
bool WriteAllReplacing(const std::vector<FileWrite>& files, std::size_t& written, std::string& error);

// Whole file into out; false with a reason when it cannot be read.
bool Read(const std::string& path, std::string& out, std::string& error);

// A regular file (or a link to one) is at path.
bool Exists(const std::string& path);
// Anything at all is at path: a file, a folder, a link, a device; also an entry that cannot be looked at.
bool Present(const std::string& path);

// Renames path (a file, or a folder or any other entry) to "<path>.corrupt-<n>" with the first free n;
// the new name in movedTo. False with a reason when it stays where it is.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error);

// Removes path and its backup and temporary file; missing ones are fine. The error names every file
// that could not be removed, each with its reason.
bool Remove(const std::string& path, std::string& error);

inline std::string BackupPath(const std::string& path) { return path + ".bak"; }
inline std::string TempPath(const std::string& path) { return path + ".tmp"; }

}  // namespace beehive::save_file_store
