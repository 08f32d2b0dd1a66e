/*
 * Turns the command line into AppOptions, or into one error line. ParseOptions looks each name up
 * in two tables: flags, which set a bool, and value options, whose Setter checks and stores the
 * text and returns an error or an empty string. It stops at the first error, with the options
 * before it already stored, so callers must test ok before using the result. The limits are
 * written again in the error texts and the help text, so a change has to be made in each place.
 */
#include "engine/platform/app_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/log/log.h"
#include "engine/core/product.h"

namespace eng {
namespace {

// Plain decimal notation only ("12", "0.5", ".5"): no sign, exponent, hexadecimal, "inf" or spaces.
bool ParseDecimal(const std::string& s, double& out) {
  // Digits are counted so that "." alone fails, while "5." and ".5" pass. A second dot falls
  // through to the refusal.
  std::size_t digits = 0, dots = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9') ++digits;
    else if (c == '.' && ++dots == 1) continue;
    else return false;
  }
  if (digits == 0) return false;
  // strtod reports a range error only through errno and never clears it, so an old value would
  // look like a failure here.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The end check makes sure that the whole text was read, not just a prefix.
  if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Decimal digits only, within [lo, hi].
bool ParseWhole(const std::string& s, long long lo, long long hi, long long& out) {
  // The largest long long has 19 digits. Longer text is refused even if it is only padded with
  // zeros.
  if (s.empty() || s.size() > 19) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  // 19 digits can still overflow, as 9999999999999999999 does; strtoll then sets errno.
  errno = 0;
  long long v = std::strtoll(s.c_str(), nullptr, 10);
  if (errno != 0 || v < lo || v > hi) return false;
  out = v;
  return true;
}

constexpr long long kMinSide = 16, kMaxSide = 8192;
constexpr double kMaxSeconds = 1e7;
constexpr long long kMaxFrames = 1000000000LL;

// Splits at the first x, so "1280x720x2" fails on its second half, "720x2". w and h change only
// when both sides are valid.
bool ParseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  long long a, b;
  if (!ParseWhole(s.substr(0, x), kMinSide, kMaxSide, a) || !ParseWhole(s.substr(x + 1), kMinSide, kMaxSide, b))
    return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

std::string Got(const std::string& v) { return ", got \"" + log::Shorten(v) + "\""; }

// "LEVEL" for both, or "console=LEVEL", "file=LEVEL", "console=LEVEL,file=LEVEL".
std::string ParseLogLevels(AppOptions& o, const std::string& v) {
  const std::string levels = "trace, message, warning or error";
  LogLevel level;
  if (log::ParseLevel(v, level)) {
    o.consoleLogLevel = level;
    o.fileLogLevel = level;
    return {};
  }
  // Without an equals sign this can only be a misspelt level, so the error lists the levels
  // instead of the console and file forms.
  if (v.find('=') == std::string::npos) return "needs " + levels + ", got \"" + v + "\"";
  std::size_t at = 0;
  // For "console=error,file=trace" the first part ends at the comma at 13, the second runs from 14
  // to the end at 24, and at becomes 25, which ends the loop. The test is <= so that a trailing
  // comma leaves an empty last part, which is refused.
  while (at <= v.size()) {
    std::size_t comma = v.find(',', at);
    if (comma == std::string::npos) comma = v.size();
    const std::string part = v.substr(at, comma - at);
    const std::size_t eq = part.find('=');
    const std::string where = eq == std::string::npos ? part : part.substr(0, eq);
    const std::string name = eq == std::string::npos ? std::string() : part.substr(eq + 1);
    // Points at the field to fill. When a list names the same target twice, the later level wins.
    std::optional<LogLevel>* target = where == "console" ? &o.consoleLogLevel
                                      : where == "file"  ? &o.fileLogLevel
                                                         : nullptr;
    if (!target) return "expected console=LEVEL or file=LEVEL, got \"" + part + "\"";
    if (!log::ParseLevel(name, level)) return where + " needs " + levels + ", got \"" + name + "\"";
    *target = level;
    at = comma + 1;
  }
  return {};
}

using Setter = std::function<std::string(AppOptions&, const std::string&)>;  // error or ""

// Builds the Setter for a plain text option from a pointer to its field. Empty text is refused
// because the rest of the program reads an empty field as "not given".
Setter Text(std::string AppOptions::*field) {
  return [field](AppOptions& o, const std::string& v) -> std::string {
    if (v.empty()) return "needs a non-empty value";
    o.*field = v;
    return {};
  };
}

// Built on the first call and shared afterwards. A new option needs an entry here or in
// FlagOptions, and a line in HelpText.
const std::map<std::string, Setter>& ValueOptions() {
  static const std::map<std::string, Setter> table = {
      {"--content", Text(&AppOptions::content)},
      {"--data-dir", Text(&AppOptions::dataDir)},
      {"--scene", Text(&AppOptions::scene)},
      {"--script", Text(&AppOptions::script)},
      {"--record", Text(&AppOptions::record)},
      {"--screenshot", Text(&AppOptions::screenshot)},
      {"--dump-state", Text(&AppOptions::dumpState)},
      {"--log", Text(&AppOptions::logFile)},
      {"--log-level", ParseLogLevels},
      {"--seconds",
       [](AppOptions& o, const std::string& v) -> std::string {
         double d;
         // Zero is refused, so a given limit always lets some game time pass.
         if (!ParseDecimal(v, d) || d <= 0 || d > kMaxSeconds)
           return "needs a decimal number of seconds, more than 0 and at most 10000000" + Got(v);
         o.seconds = d;
         return {};
       }},
      {"--frames",
       [](AppOptions& o, const std::string& v) -> std::string {
         long long n;
         if (!ParseWhole(v, 1, kMaxFrames, n)) return "needs a whole number of frames from 1 to 1000000000" + Got(v);
         o.frames = n;
         return {};
       }},
      {"--size",
       [](AppOptions& o, const std::string& v) -> std::string {
         if (!ParseSize(v, o.width, o.height))
           return "needs WIDTHxHEIGHT (a small x between), each a whole number from 16 to 8192" + Got(v);
         o.sizeGiven = true;
         return {};
       }},
      {"--seed",
       [](AppOptions& o, const std::string& v) -> std::string {
         long long n;
         if (!ParseWhole(v, 0, 9223372036854775807LL, n))
           return "needs a whole number from 0 to 9223372036854775807" + Got(v);
         // The upper limit is the largest signed 64-bit value, so the cast keeps the number as it
         // is.
         o.seed = static_cast<uint64_t>(n);
         return {};
       }},
  };
  return table;
}

const std::map<std::string, bool AppOptions::*>& FlagOptions() {
  static const std::map<std::string, bool AppOptions::*> table = {
      {"--headless", &AppOptions::headless}, {"--render", &AppOptions::render}, {"--realtime", &AppOptions::realtime},
      {"--debug-draw", &AppOptions::debugDraw}, {"--validate", &AppOptions::validate},
      {"--help", &AppOptions::help}, {"-h", &AppOptions::help},
  };
  return table;
}

}  // namespace

// Reads from left to right; an option given twice keeps its last value.
OptionsResult ParseOptions(const std::vector<std::string>& args) {
  OptionsResult r;
  auto fail = [&](const std::string& msg) {
    r.ok = false;
    r.error = msg;
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    // Only names with two dashes are split, and at the first equals sign:
    // "--log-level=console=error" gives the name "--log-level" and the value "console=error".
    if (name.rfind("--", 0) == 0) {
      auto eq = name.find('=');
      if (eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        inlineValue = true;
      }
    }
    if (auto f = FlagOptions().find(name); f != FlagOptions().end()) {
      // Refuses "--headless=false", which would otherwise switch the flag on.
      if (inlineValue) return fail(name + ": takes no value");
      r.options.*(f->second) = true;
      continue;
    }
    auto v = ValueOptions().find(name);
    if (v == ValueOptions().end()) {
      if (name.rfind("-", 0) == 0) return fail("unknown option " + log::Shorten(name) + " (see --help)");
      return fail("unexpected argument \"" + log::Shorten(name) + "\" (see --help)");
    }
    // Tests the flag, not whether value is empty: "--scene=" must reach its Setter and be refused
    // there, not swallow the next argument.
    if (!inlineValue) {
      if (i + 1 >= args.size()) return fail(name + ": missing value");
      // Advancing i here keeps the loop from reading the value as an option of its own.
      value = args[++i];
    }
    std::string err = v->second(r.options, value);
    if (!err.empty()) return fail(name + ": " + err);
  }
  return r;
}

// Skips argv[0], the program name, which the vector form does not expect.
OptionsResult ParseOptions(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseOptions(args);
}

// Written by hand, not built from the tables. The defaults it quotes live elsewhere: size and seed
// in AppOptions, the 10 s and the extra 1 s in app.cpp.
std::string HelpText() {
  return "Usage: " + CurrentProduct().name + R"( [options]

Plays the game in a window, or runs it headless for checks and replays.

  --headless          no window, no display: software rendering into memory, fixed frame step
  --render            draw every headless frame offscreen (no file written), to time drawing
  --realtime          pace a headless run at wall-clock speed (default: as fast as possible)
  --size WxH          headless frame size / initial window size (default 1280x720)
  --scene NAME        start in this scene (default: the first scene of the build list)
  --content DIR       the content folder (default: searched beside the program and in the source tree)
  --data-dir DIR      the folder for save files, created when missing
                      (default: the per-user application data folder)
  --seconds S         stop after S seconds of game time
  --frames N          stop after N frames
                      (headless default: 10 s; with a script: its last step + 1 s)
  --script FILE       play scripted input (see the README, "Scripts")
  --record FILE       write this session's input as a script
  --screenshot FILE   write a PNG of the last frame
  --dump-state FILE   write the world state as JSON at the end
  --log FILE          also write the log to FILE
  --log-level L       lowest level shown: trace, message, warning or error, for the console and the
                      --log file; or console=L,file=L each (default: console message, file trace)
  --validate          check every content file, print each error and exit
  --debug-draw        start with the debug view on (F1 toggles it in a window)
  --seed N            seed for seeded randomness (default 1)
  --help, -h          this text

Exit codes: 0 normal end, 1 invalid content or failed output, 2 bad arguments or unreadable input.
)";
}

}  // namespace eng
