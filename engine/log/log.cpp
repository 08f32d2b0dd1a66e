/*
 * Keeps one process-wide log state and sends each line to the places that want it. The four level
 * functions all go through Write, which counts the line, compares its level with the console and
 * file thresholds, cleans the text and hands it to stderr, the file and every live Capture. The
 * file is an OutputFile, so a log at a regular path gets its final name only through CloseFile, or
 * when OpenFile replaces it.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/log/output_file.h"

namespace eng::log {
namespace {
struct State {
  LogLevel consoleLevel = LogLevel::Message;
  LogLevel fileLevel = LogLevel::Trace;
  long long frame = 0;
  double gameTime = 0;
  OutputFile file;
  // Indexed by the numeric value of LogLevel, so a new level needs a larger array.
  std::size_t counts[4] = {0, 0, 0, 0};
  std::vector<Capture*> captures;
};
// Built on first use, so code that logs during static initialisation finds it ready.
State& S() {
  static State s;
  return s;
}
}  // namespace

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Trace: return "trace";
    case LogLevel::Message: return "message";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

namespace {
// Control bytes (from a damaged file quoted in a message) would turn a log file into binary.
std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // Newlines are escaped too, which keeps a message on one line: byte 0x0a becomes the four
    // characters \x0a. Bytes from 0x80 up pass, so UTF-8 text survives. The loop variable must be
    // unsigned, or those bytes would be negative and count as below 0x20.
    if ((c < 0x20 && c != '\t') || c == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
}  // namespace

void Write(LogLevel level, std::string_view raw) {
  State& s = S();
  // Counted before any filtering, so Count includes lines that no output showed.
  s.counts[static_cast<int>(level)]++;
  const bool toConsole = level >= s.consoleLevel;
  const bool toFile = s.file.IsOpen() && level >= s.fileLevel;
  if (!toConsole && !toFile && s.captures.empty()) return;  // counted only: nothing to format
  const std::string clean = Printable(raw);
  const std::string_view text = clean;
  if (toConsole || toFile) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "f%lld %.3fs", s.frame, s.gameTime);
    if (toConsole)
      std::fprintf(stderr, "[%s] %s %.*s\n", LevelName(level), stamp, static_cast<int>(text.size()), text.data());
    if (toFile) {
      s.file.Write(std::string("[") + LevelName(level) + "] " + stamp + " " + clean + "\n");
      // Flushed after each line, so the lines so far have left the program's buffer if it stops
      // abruptly.
      s.file.Flush();
    }
  }
  // Captures ignore both thresholds and get the cleaned text without level name or stamp.
  for (Capture* c : s.captures) c->lines_.push_back({level, std::string(text)});
}

std::string Shorten(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  // text[cut] is the first byte dropped. If it continues a character, the cut moves back to that
  // character's start: "aéb" has 4 bytes, and with max 2 the cut falls inside "é" and moves to 1,
  // giving "a... (4 bytes)".
  std::size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 sequence
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void Trace(std::string_view t) { Write(LogLevel::Trace, t); }
void Message(std::string_view t) { Write(LogLevel::Message, t); }
void Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Error(std::string_view t) { Write(LogLevel::Error, t); }

void SetConsoleLevel(LogLevel level) { S().consoleLevel = level; }
LogLevel ConsoleLevel() { return S().consoleLevel; }
void SetFileLevel(LogLevel level) { S().fileLevel = level; }
LogLevel FileLevel() { return S().fileLevel; }

void SetClock(long long frame, double gameTime) {
  State& s = S();
  s.frame = frame;
  s.gameTime = gameTime;
}

// Compares with LevelName, so the two cannot drift apart. Case matters, and out is left alone when
// nothing matches.
bool ParseLevel(std::string_view name, LogLevel& out) {
  for (LogLevel l : {LogLevel::Trace, LogLevel::Message, LogLevel::Warning, LogLevel::Error})
    if (name == LevelName(l)) {
      out = l;
      return true;
    }
  return false;
}

bool OpenFile(const std::string& path, std::string& error) {
  State& s = S();
  std::string ignored;
  // The earlier log must be committed first, because Open starts by discarding whatever is still
  // open.
  if (s.file.IsOpen()) s.file.Commit(ignored);
  return s.file.Open(path, error);
}

bool CloseFile(std::string& error) {
  State& s = S();
  // Closing with no file open is a success, whereas Commit would report an error.
  if (!s.file.IsOpen()) return true;
  return s.file.Commit(error);
}

bool SetFile(const std::string& path) {
  std::string error;
  if (path.empty()) return CloseFile(error);
  return OpenFile(path, error);
}

std::size_t Count(LogLevel level) { return S().counts[static_cast<int>(level)]; }
void ResetCounts() { std::fill(std::begin(S().counts), std::end(S().counts), 0); }

Capture::Capture() { S().captures.push_back(this); }
Capture::~Capture() {
  auto& v = S().captures;
  // Removed by address, so captures need not end in reverse order of their creation.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
bool Capture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}
bool Capture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}
std::size_t Capture::CountOf(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}
std::vector<std::string> Capture::Texts() const {
  std::vector<std::string> out;
  for (const auto& l : lines_) out.push_back(l.text);
  return out;
}
}  // namespace eng::log
