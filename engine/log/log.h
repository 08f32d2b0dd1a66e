#pragma once
// The engine's log: four levels to stderr, optionally to a file, and a capture for tests. Lines on the
// console and in the file start with the frame number and the game time ("[message] f142 2.367s ...");
// captures hold the message text alone.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Trace, Message, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {
void Trace(std::string_view text);
void Message(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Lines below this level are not printed to stderr (default: message).
void SetConsoleLevel(LogLevel level);
LogLevel ConsoleLevel();
// Lines below this level are not written to the file (default: trace, everything).
void SetFileLevel(LogLevel level);
LogLevel FileLevel();
// Opens (truncating) a log file; an empty path closes it. Returns false when the file cannot be opened.
bool SetFile(const std::string& path);
// The same with the reason ("<path>: <reason>"). The log is written under a temporary name and put in
// place by CloseFile, which reports a write that failed on the way (full disk) and then leaves no file.
bool OpenFile(const std::string& path, std::string& error);
bool CloseFile(std::string& error);
// The frame and game time the next lines are stamped with (the running world keeps it current).
void SetClock(long long frame, double gameTime);
// "trace", "message", "warning" or "error"; false for anything else.
bool ParseLevel(std::string_view name, LogLevel& out);
std::size_t Count(LogLevel level);
void ResetCounts();
const char* LevelName(LogLevel level);
// A name or value quoted in a message, cut to its first `max` bytes (on a character boundary) with the
// full length said, so a damaged file or a huge argument cannot flood the log.
std::string Shorten(std::string_view text, std::size_t max = 80);

// Collects every line written while it lives; captures nest.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  std::size_t CountOf(LogLevel level) const;
  // Texts in the order they were logged, of the given level or all.
  std::vector<std::string> Texts() const;
  void Clear() { lines_.clear(); }
 private:
  friend void Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
};
}  // namespace log

}  // namespace eng
