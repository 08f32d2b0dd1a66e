/*
 * Hands argument lists, without the program name, to ParseOptions and checks what comes back:
 * either ok with the options filled in, or not ok with an error that names the culprit. Accepted
 * and refused command lines each have a table, and further tests cover the length of messages and
 * the help text. Only the text of the arguments matters at this stage, so files and scenes named
 * here need not exist.
 */
#include <gtest/gtest.h>

#include "engine/platform/app_options.h"

namespace eng {
namespace {

// Each case pairs a command line with a check that looks only at the fields it is about.
TEST(AppOptionsTest, GoodCommandLines) {
  struct Case {
    std::vector<std::string> args;
    std::function<void(const AppOptions&)> check;
  };
  const std::vector<Case> cases = {
      {{}, [](const AppOptions& o) {
         EXPECT_FALSE(o.headless);
         EXPECT_FALSE(o.render);
         EXPECT_EQ(o.width, 1280);
         EXPECT_EQ(o.height, 720);
         // Left empty and not set to some number, so the app can tell "not given" from a limit
         // that was asked for.
         EXPECT_FALSE(o.seconds.has_value());
         EXPECT_FALSE(o.frames.has_value());
         EXPECT_EQ(o.seed, 1u);
       }},
      {{"--headless", "--realtime", "--debug-draw", "--render"}, [](const AppOptions& o) {
         EXPECT_TRUE(o.headless);
         EXPECT_TRUE(o.render);
         EXPECT_TRUE(o.realtime);
         EXPECT_TRUE(o.debugDraw);
       }},
      {{"--size", "640x360"}, [](const AppOptions& o) {
         EXPECT_EQ(o.width, 640);
         EXPECT_EQ(o.height, 360);
         // Tells a size that was asked for from the default one, which the numbers alone could not
         // do for 1280x720.
         EXPECT_TRUE(o.sizeGiven);
       }},
      {{"--size=800x600"}, [](const AppOptions& o) { EXPECT_EQ(o.height, 600); }},
      {{"--seconds", ".5", "--frames", "007"}, [](const AppOptions& o) {
         // A number may start with its point, and leading zeros don't make it octal: "007" is
         // plain 7.
         EXPECT_DOUBLE_EQ(*o.seconds, 0.5);
         EXPECT_EQ(*o.frames, 7);
       }},
      {{"--seconds", "2.5", "--frames", "30"}, [](const AppOptions& o) {
         EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
         EXPECT_EQ(*o.frames, 30);
       }},
      {{"--seed", "0"}, [](const AppOptions& o) { EXPECT_EQ(o.seed, 0u); }},
      {{"--seed=123456789012"}, [](const AppOptions& o) { EXPECT_EQ(o.seed, 123456789012u); }},
      {{"--scene", "Level 1", "--content", "c", "--data-dir", "d", "--script", "s.json", "--record", "r.json",
        "--screenshot", "a.png", "--dump-state", "a.json", "--log", "a.log"},
       [](const AppOptions& o) {
         // The arguments arrive already split, so a value with a space in it stays whole.
         EXPECT_EQ(o.scene, "Level 1");
         EXPECT_EQ(o.content, "c");
         EXPECT_EQ(o.dataDir, "d");
         EXPECT_EQ(o.script, "s.json");
         EXPECT_EQ(o.record, "r.json");
         EXPECT_EQ(o.screenshot, "a.png");
         EXPECT_EQ(o.dumpState, "a.json");
         EXPECT_EQ(o.logFile, "a.log");
       }},
      {{"--validate"}, [](const AppOptions& o) { EXPECT_TRUE(o.validate); }},
      {{}, [](const AppOptions& o) {
         EXPECT_FALSE(o.consoleLogLevel.has_value());
         EXPECT_FALSE(o.fileLogLevel.has_value());
       }},
      {{"--log-level", "warning"}, [](const AppOptions& o) {
         // A level without a target sets both the console and the file.
         EXPECT_EQ(o.consoleLogLevel, LogLevel::Warning);
         EXPECT_EQ(o.fileLogLevel, LogLevel::Warning);
       }},
      {{"--log-level=console=error,file=trace"}, [](const AppOptions& o) {
         // Only the first "=" parts the option from its value. The value is then a list split at
         // commas, with a target and a level in each part.
         EXPECT_EQ(o.consoleLogLevel, LogLevel::Error);
         EXPECT_EQ(o.fileLogLevel, LogLevel::Trace);
       }},
      {{"--log-level", "file=message"}, [](const AppOptions& o) {
         // A target that is not named stays empty and does not take over the other's level.
         EXPECT_FALSE(o.consoleLogLevel.has_value());
         EXPECT_EQ(o.fileLogLevel, LogLevel::Message);
       }},
      {{"-h"}, [](const AppOptions& o) { EXPECT_TRUE(o.help); }},
      {{"--help"}, [](const AppOptions& o) { EXPECT_TRUE(o.help); }},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    OptionsResult r = ParseOptions(c.args);
    // ASSERT, because the options mean nothing after a refused parse. It ends the test at the
    // first such case.
    ASSERT_TRUE(r.ok) << r.error;
    c.check(r.options);
  }
}

TEST(AppOptionsTest, BadCommandLinesNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    // Text the error must contain. Empty means the opposite of the test's name: the command line
    // must be accepted, as with "5.".
    std::string mention;
  };
  // Some refusals come from the value's range and not its form: "1e400" is too big for a double,
  // and twenty nines don't fit in 64 bits. In a size the "x" only separates, so "0x0" is a zero
  // width and height, and "0x100x100" must not be read as a hexadecimal width. The comma at the
  // end of "console=error," leaves an empty part, which is refused too.
  const std::vector<Case> cases = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"stray"}, "stray"},
      {{"--seconds"}, "--seconds: missing value"},
      {{"--seconds", "abc"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "0"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "1e400"}, "--seconds"},
      {{"--frames", "1.5"}, "--frames"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "99999999999999999999"}, "--frames"},
      {{"--frames", "+3"}, "--frames"},
      {{"--size", "1280"}, "--size"},
      {{"--size", "x720"}, "--size"},
      {{"--size", "0x0"}, "--size"},
      {{"--size", "100000x100"}, "--size"},
      {{"--size", "12a0x720"}, "--size"},
      {{"--seed", "-4"}, "--seed"},
      {{"--seed", "seven"}, "--seed"},
      {{"--scene"}, "--scene: missing value"},
      {{"--scene="}, "--scene"},
      {{"--screenshot"}, "--screenshot: missing value"},
      {{"--headless=yes"}, "--headless: takes no value"},
      {{"--log-level"}, "--log-level: missing value"},
      {{"--log-level", "loud"}, "--log-level"},
      {{"--log-level", "console=loud"}, "console needs"},
      {{"--log-level", "screen=error"}, "screen=error"},
      {{"--log-level", "console=error,"}, "--log-level"},
      // Numbers are plain decimals: no hexadecimal, exponent, sign or spaces.
      {{"--seconds", "0x10"}, "--seconds"},
      {{"--seconds", "1e3"}, "--seconds"},
      {{"--seconds", " 5"}, "--seconds"},
      {{"--seconds", "+5"}, "--seconds"},
      {{"--seconds", "5."}, ""},
      {{"--frames", "0x10"}, "--frames"},
      {{"--frames", " 3"}, "--frames"},
      {{"--seed", "0x10"}, "--seed"},
      {{"--size", "100X100"}, "--size"},
      {{"--size", "0x100x100"}, "--size"},
      {{"--size", "+100x100"}, "--size"},
      // Values past a limit say the limit.
      {{"--seconds", "20000000"}, "at most 10000000"},
      {{"--frames", "2000000000"}, "from 1 to 1000000000"},
      {{"--size", "9000x100"}, "from 16 to 8192"},
      {{"--seed", "99999999999999999999"}, "from 0 to 9223372036854775807"},
  };
  for (const auto& c : cases) {
    // The second argument is shown only if there is one, since several cases consist of the bare
    // option.
    SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
    OptionsResult r = ParseOptions(c.args);
    if (c.mention.empty()) {
      EXPECT_TRUE(r.ok) << r.error;
      continue;
    }
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.mention), std::string::npos) << r.error;
  }
}

TEST(AppOptionsTest, AHugeValueIsShortenedInItsMessage) {
  const std::string huge(100000, '7');
  for (const char* option : {"--seconds", "--frames", "--size", "--seed"}) {
    SCOPED_TRACE(option);
    // The "z" brings the value to 100001 bytes, the count the message must give, and keeps it from
    // being a number at all.
    OptionsResult r = ParseOptions({option, huge + "z"});
    ASSERT_FALSE(r.ok);
    // Leaves room for the option, the reason and a short piece of the value, but not for the value
    // itself.
    EXPECT_LT(r.error.size(), 300u);
    EXPECT_NE(r.error.find("(100001 bytes)"), std::string::npos) << r.error;
  }
  // Here the option's name is the huge part, and it must be shortened in the same way.
  OptionsResult r = ParseOptions({"--" + huge});
  ASSERT_FALSE(r.ok);
  EXPECT_LT(r.error.size(), 300u);
}

// The list is written out by hand, so a new option is checked here only once it has been added.
TEST(AppOptionsTest, HelpListsEveryOption) {
  std::string help = HelpText();
  for (const char* o : {"--headless", "--render", "--realtime", "--size", "--scene", "--content", "--data-dir", "--seconds",
                        "--frames", "--script", "--record", "--screenshot", "--dump-state", "--log", "--log-level",
                        "--validate",
                        "--debug-draw", "--seed", "--help"})
    EXPECT_NE(help.find(o), std::string::npos) << o;
}

}  // namespace
}  // namespace eng
