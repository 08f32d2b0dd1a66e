/*
 * Checks how script JSON becomes ordered steps, how it is refused, and how it is written back.
 * Most tests parse a short literal through Parse, which expects success, and then look at the
 * fields of the resulting steps. The error table calls ParseScript itself, since it needs the
 * failure and its message. Round trips through ScriptToJson must give the same steps again, and a
 * directory of JSON documents checks that LoadScript refuses malformed input and finds no steps in
 * the rest.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/json.h"
#include "engine/platform/script.h"

namespace eng {
namespace {

// Reports a parse error but still returns the script, because ASSERT can't be used in a function
// with a return value. Tests that index steps therefore check the count first.
Script Parse(const std::string& text) {
  Script s;
  std::string error;
  EXPECT_TRUE(ParseScript(text, "t.json", s, error)) << error;
  return s;
}

TEST(ScriptParseTest, EveryStepKind) {
  // The times rise in file order, so sorting changes nothing and each step's index must equal its
  // place in the list.
  Script s = Parse(R"({"steps": [
    {"at": 0, "down": {"screen": [1, 2]}},
    {"at": 0.1, "move": {"screen": [3, 4]}},
    {"at": 0.2, "up": {"screen": [5, 6]}},
    {"at": 0.3, "tap": {"screen": [7, 8]}},
    {"at": 0.4, "double_tap": {"screen": [9, 10]}},
    {"at": 0.5, "drag": {"from": {"screen": [0, 0]}, "to": {"screen": [100, 50]}, "seconds": 0.25}},
    {"at": 0.6, "key": "Escape"},
    {"at": 0.7, "screenshot": "a.png"},
    {"at": 0.8, "dump": "a.json"},
    {"at": 0.9, "quit": true}
  ]})");
  // Stops the test before the loop would index past the end of a shorter list.
  ASSERT_EQ(s.steps.size(), 10u);
  const StepKind kinds[] = {StepKind::Down, StepKind::Move, StepKind::Up, StepKind::Tap, StepKind::DoubleTap,
                            StepKind::Drag, StepKind::Key, StepKind::Screenshot, StepKind::Dump, StepKind::Quit};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(s.steps[i].kind, kinds[i]) << i;
    EXPECT_EQ(s.steps[i].index, i);
  }
  EXPECT_EQ(s.steps[4].point.xy, Vec2(9, 10));
  // A drag keeps its target in its own field, while the steps with a single place use point.
  EXPECT_EQ(s.steps[5].to.xy, Vec2(100, 50));
  EXPECT_DOUBLE_EQ(s.steps[5].seconds, 0.25);
  // One text field serves several kinds: the key name for a key step, the file name for a
  // screenshot.
  EXPECT_EQ(s.steps[6].text, "Escape");
  EXPECT_EQ(s.steps[7].text, "a.png");
  EXPECT_TRUE(s.HasQuit());
}

TEST(ScriptParseTest, EveryPointKindAndDeviceOptions) {
  Script s = Parse(R"({"steps": [
    {"at": 1, "tap": {"screen": [10.5, 20]}},
    {"at": 1, "tap": {"world": [-1.5, 2]}, "device": "mouse", "button": "right"},
    {"at": 1, "down": {"object": "Level:Root/Lever"}, "finger": 2}
  ]})");
  ASSERT_EQ(s.steps.size(), 3u);
  EXPECT_EQ(s.steps[0].point.kind, ScriptPoint::Kind::Screen);
  // No device was given, so touch is the default.
  EXPECT_EQ(s.steps[0].device, InputDevice::Touch);
  EXPECT_EQ(s.steps[1].point.kind, ScriptPoint::Kind::World);
  EXPECT_EQ(s.steps[1].point.xy, Vec2(-1.5f, 2));
  EXPECT_EQ(s.steps[1].device, InputDevice::Mouse);
  EXPECT_EQ(s.steps[1].button, MouseButton::Right);
  EXPECT_EQ(s.steps[2].point.kind, ScriptPoint::Kind::Object);
  // The path is kept as written. Finding the object is left to the resolver when the script plays.
  EXPECT_EQ(s.steps[2].point.object, "Level:Root/Lever");
  EXPECT_EQ(s.steps[2].finger, 2);
}

TEST(ScriptParseTest, StepsAreOrderedByTimeKeepingFileOrderOnTies) {
  // Sorted by time this gives D (0), B (1), then A and C, both at 2. A stable order is needed to
  // keep A before C.
  Script s = Parse(R"({"steps": [
    {"at": 2, "key": "A"}, {"at": 1, "key": "B"}, {"at": 2, "key": "C"}, {"at": 0, "key": "D"}]})");
  std::string order;
  for (auto& st : s.steps) order += st.text;
  EXPECT_EQ(order, "DBAC");
  EXPECT_EQ(s.steps[0].index, 3);  // messages still name the file position
}

TEST(ScriptParseTest, StepsAfterASceneFormSegmentsInFileOrder) {
  // Consecutive steps with the same anchor are one segment, in time order; the segments keep file order.
  Script s = Parse(R"({"steps": [
    {"at": 2, "key": "A"}, {"at": 1, "key": "B"},
    {"at": 1, "after": "Level", "key": "C"}, {"at": 0, "after": "Level", "key": "D"},
    {"at": 0.5, "key": "E"},
    {"at": 3, "after": "Level", "key": "F"}, {"at": 0, "after": "Menu", "key": "G"}]})");
  std::string order, anchors;
  for (auto& st : s.steps) {
    order += st.text;
    // One character for each step: the first letter of its scene, or a dash for a step without an
    // anchor.
    anchors += (st.after.empty() ? "-" : st.after.substr(0, 1));
  }
  EXPECT_EQ(order, "BADCEFG");
  EXPECT_EQ(anchors, "--LL-LM");
  // D was fourth in the file, and its index still says so after the sort put it third in the list.
  EXPECT_EQ(s.steps[2].index, 3);
  EXPECT_TRUE(s.HasAnchors());
  EXPECT_FALSE(Parse(R"({"steps": [{"at": 0, "key": "A"}]})").HasAnchors());

  // What --record and tools write parses back to the same steps in the same order.
  Script again = Parse(ScriptToJson(s));
  // The loop reads both lists with one counter, so unequal lengths must stop here. The index is
  // not compared, since it only tells the position in the file that was read.
  ASSERT_EQ(again.steps.size(), s.steps.size());
  for (std::size_t i = 0; i < s.steps.size(); ++i) {
    EXPECT_EQ(again.steps[i].text, s.steps[i].text) << i;
    EXPECT_EQ(again.steps[i].after, s.steps[i].after) << i;
    EXPECT_DOUBLE_EQ(again.steps[i].at, s.steps[i].at) << i;
  }
}

TEST(ScriptParseTest, EndTimeCoversTapsAndDrags) {
  EXPECT_DOUBLE_EQ(Parse(R"({"steps": [{"at": 1, "tap": {"screen": [0, 0]}}]})").EndTime(), 1 + kTapHold);
  // The second press starts kDoubleTapGap after the first and is then held for kTapHold, so both
  // are added to the start time.
  EXPECT_DOUBLE_EQ(Parse(R"({"steps": [{"at": 1, "double_tap": {"screen": [0, 0]}}]})").EndTime(),
                   1 + kDoubleTapGap + kTapHold);
  EXPECT_DOUBLE_EQ(
      Parse(R"({"steps": [{"at": 1, "drag": {"from": {"screen": [0, 0]}, "to": {"screen": [1, 1]}, "seconds": 2}}]})")
          .EndTime(),
      3);
  // An empty list of steps is a valid script, and it ends at 0.
  EXPECT_DOUBLE_EQ(Parse(R"({"steps": []})").EndTime(), 0);
}

TEST(ScriptParseTest, ErrorsNameTheFileAndStep) {
  // The mention is only a part of the expected message, so the rest of the wording can change
  // without breaking a row.
  struct Case {
    const char* text;
    const char* mention;
  };
  // Step numbers count from 0 in file order: two good quits before a bad tap make it step 2. Some
  // rows are refused only because of a default or a combination. A button without a device fails
  // because the device is then touch, and a finger fails with a mouse. The key "Esc" is refused
  // although "Escape" is a known name.
  const Case cases[] = {
      {"{", "t.json: not valid JSON"},
      {"[]", "t.json: the script must be a JSON object"},
      {R"({"steps": 3})", "\"steps\" must be an array"},
      {R"({"stepz": []})", "unknown field \"stepz\""},
      {R"({"steps": [7]})", "step 0: a step must be an object"},
      {R"({"steps": [{"tap": {"screen": [1, 2]}}]})", "step 0: missing \"at\""},
      {R"({"steps": [{"at": -1, "quit": true}]})", "step 0: \"at\""},
      {R"({"steps": [{"at": "soon", "quit": true}]})", "step 0: \"at\""},
      {R"({"steps": [{"at": 0, "quit": true}, {"at": 1, "jump": {"screen": [1, 2]}}]})", "step 1: unknown step \"jump\""},
      {R"({"steps": [{"at": 0}]})", "step 0: no action"},
      {R"({"steps": [{"at": 0, "tap": {"screen": [1, 2]}, "quit": true}]})", "step 0: more than one action"},
      {R"({"steps": [{"at": 0, "quit": true}, {"at": 0, "quit": true}, {"at": 0, "tap": {"screen": [1]}}]})",
       "step 2: tap: \"screen\" must be [x, y]"},
      {R"({"steps": [{"at": 0, "tap": {"screen": ["a", 2]}}]})", "step 0: tap: \"screen\""},
      {R"({"steps": [{"at": 0, "tap": {"world": [1, 2, 3]}}]})", "step 0: tap: \"world\""},
      {R"({"steps": [{"at": 0, "tap": {"object": ""}}]})", "step 0: tap: \"object\""},
      {R"({"steps": [{"at": 0, "tap": {"object": 5}}]})", "step 0: tap: \"object\""},
      {R"({"steps": [{"at": 0, "tap": {"pixel": [1, 2]}}]})", "step 0: tap: unknown point kind \"pixel\""},
      {R"({"steps": [{"at": 0, "tap": {"screen": [1, 2], "world": [1, 2]}}]})", "step 0: tap: a point needs exactly one"},
      {R"({"steps": [{"at": 0, "tap": [1, 2]}]})", "step 0: tap: a point must be an object"},
      {R"({"steps": [{"at": 0, "drag": {"to": {"screen": [1, 2]}}}]})", "step 0: drag.from"},
      {R"({"steps": [{"at": 0, "drag": {"from": {"screen": [1, 2]}}}]})", "step 0: drag.to"},
      {R"({"steps": [{"at": 0, "drag": {"from": {"screen": [1, 2]}, "to": {"screen": [1, 2]}, "seconds": -1}}]})",
       "step 0: drag.seconds"},
      {R"({"steps": [{"at": 0, "drag": {"from": {"screen": [1, 2]}, "to": {"screen": [1, 2]}, "speed": 1}}]})",
       "step 0: drag: unknown field \"speed\""},
      {R"({"steps": [{"at": 0, "key": 13}]})", "step 0: key must be a non-empty string"},
      {R"({"steps": [{"at": 0, "key": "Esc"}]})", "step 0: key: unknown key name \"Esc\""},
      {R"({"steps": [{"at": 0, "screenshot": ""}]})", "step 0: screenshot must be a non-empty string"},
      {R"({"steps": [{"at": 0, "dump": null}]})", "step 0: dump must be a non-empty string"},
      {R"({"steps": [{"at": 0, "quit": false}]})", "step 0: quit must be true"},
      {R"({"steps": [{"at": 0, "tap": {"screen": [1, 2]}, "device": "pen"}]})", "step 0: \"device\""},
      {R"({"steps": [{"at": 0, "key": "A", "device": "mouse"}]})", "step 0: \"device\" applies only"},
      {R"({"steps": [{"at": 0, "tap": {"screen": [1, 2]}, "button": "left"}]})", "step 0: \"button\" needs"},
      {R"({"steps": [{"at": 0, "tap": {"screen": [1, 2]}, "finger": 12}]})", "step 0: \"finger\""},
      {R"({"steps": [{"at": 0, "tap": {"screen": [1, 2]}, "device": "mouse", "finger": 1}]})", "step 0: \"finger\""},
      {R"({"steps": [{"at": 0, "quit": true}, {"at": 0, "after": 3, "quit": true}]})", "step 1: \"after\" must be a scene name"},
      {R"({"steps": [{"at": 0, "after": "", "quit": true}]})", "step 0: \"after\" must be a scene name"},
      {R"({"steps": [{"at": 0, "after": ["Level"], "quit": true}]})", "step 0: \"after\" must be a scene name"},
      {R"({"steps": [{"after": "Level", "quit": true}]})", "step 0: missing \"at\""},
  };
  for (const auto& c : cases) {
    // Prints the script text with a failure, as the rows share the same checks.
    SCOPED_TRACE(c.text);
    // Fresh for each row, so that a message left by an earlier row can't satisfy this one.
    Script s;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "t.json", s, error));
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // message begins with the file name.
    EXPECT_EQ(error.rfind("t.json", 0), 0u) << error;
  }
}

TEST(ScriptParseTest, MissingFileIsNamed) {
  Script s;
  std::string error;
  EXPECT_FALSE(LoadScript("/nonexistent/dir/s.json", s, error));
  // The message gives the path exactly as it was passed in, followed by the reason.
  EXPECT_NE(error.find("/nonexistent/dir/s.json: cannot be read"), std::string::npos) << error;
}

TEST(ScriptParseTest, WrittenScriptsParseBackToTheSameSteps) {
  // Between them the steps give most fields a value that is not the default, such as finger 3, the
  // middle button and an object path. The coordinates are exact in binary, so comparing them
  // without a tolerance works. Three steps share time 1 and must keep their order.
  Script s = Parse(R"({"steps": [
    {"at": 0.25, "down": {"screen": [1, 2]}, "finger": 3},
    {"at": 0.5, "up": {"world": [1.5, -2]}, "device": "mouse", "button": "middle"},
    {"at": 0.75, "drag": {"from": {"object": "A/B"}, "to": {"screen": [4, 5]}, "seconds": 1}},
    {"at": 1, "key": "Space"}, {"at": 1, "screenshot": "x.png"}, {"at": 1, "dump": "x.json"}, {"at": 2, "quit": true}
  ]})");
  Script back = Parse(ScriptToJson(s));
  ASSERT_EQ(back.steps.size(), s.steps.size());
  for (std::size_t i = 0; i < s.steps.size(); ++i) {
    SCOPED_TRACE(i);
    // All fields are compared for every kind, including those a kind does not use. A key step, for
    // example, must come back with the same point it had before writing.
    const ScriptStep &a = s.steps[i], &b = back.steps[i];
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_DOUBLE_EQ(a.at, b.at);
    EXPECT_EQ(a.point.kind, b.point.kind);
    EXPECT_EQ(a.point.xy, b.point.xy);
    EXPECT_EQ(a.point.object, b.point.object);
    EXPECT_EQ(a.to.xy, b.to.xy);
    EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.device, b.device);
    EXPECT_EQ(a.button, b.button);
    EXPECT_EQ(a.finger, b.finger);
  }
}

// Hostile JSON: every file of the corpus is either a clean load or a clear rejection.
TEST(ScriptParseTest, SurvivesTheJsonTestSuite) {
  namespace fs = std::filesystem;
  // The macro must expand to a path string. If the directory is missing, the iterator throws and
  // the test fails.
  const fs::path dir = fs::path(BEEHIVE_TEST_DATA) / "json-test-suite/test_parsing";
  int files = 0, rejectedInvalid = 0, invalid = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    ++files;
    Script s;
    std::string error;
    const std::string name = entry.path().filename().string();
    bool ok = LoadScript(entry.path().string(), s, error);
    if (!ok) {
      // A refusal must name the full path of the file, not just say that something was wrong.
      EXPECT_NE(error.find(entry.path().string()), std::string::npos) << name << ": " << error;
    }
    // In this suite the prefix n_ marks documents a JSON parser must reject. Files with other
    // prefixes may load or fail here, as long as the check on steps below holds.
    if (name.rfind("n_", 0) == 0) {
      ++invalid;
      if (!ok) ++rejectedInvalid;
    }
    // None of the corpus documents is a script: none may load as one with steps.
    if (ok) {
      EXPECT_TRUE(s.steps.empty()) << name;
    }
  }
  // Guards against a nearly empty directory. Without it, finding no files would compare 0 with 0
  // below and pass.
  EXPECT_GT(files, 300);
  EXPECT_EQ(rejectedInvalid, invalid);
}

}  // namespace
}  // namespace eng
