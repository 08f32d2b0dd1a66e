/*
 * Feeds JSON scripts to a ScriptPlayer on a simulated 60 Hz clock and compares the exact text of
 * the events that come out. PlayerRun does the whole run in its constructor: it parses the text,
 * steps the player frame by frame, reports scene loads between frames and keeps the results for
 * the test to read. LogSink stamps each event with a clock that the loop must set before each
 * Advance, and T prints frame times in the same format, so the strings can match. The last test
 * goes the other way round: recorded input is written as JSON, parsed and replayed.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/log/log.h"
#include "engine/platform/recorder.h"
#include "engine/platform/script_player.h"

namespace eng {
namespace {

// Writes each event as one line: "t=0.05 touch-up 0 (7,8)".
class LogSink : public InputSink {
 public:
  // The sink has no clock of its own. The frame loop sets this before Advance, otherwise events
  // would carry the time of an earlier frame.
  double now = 0;
  std::vector<std::string> lines;
  void TouchDown(int f, Vec2 p) override { Add("touch-down " + std::to_string(f), p); }
  void TouchMove(int f, Vec2 p) override { Add("touch-move " + std::to_string(f), p); }
  void TouchUp(int f, Vec2 p) override { Add("touch-up " + std::to_string(f), p); }
  void MouseMove(Vec2 p) override { Add("mouse-move", p); }
  void MouseButtonEvent(MouseButton b, bool d, Vec2 p) override {
    // The button prints as its enum number, so a right button shows as 1 in the expected lines.
    Add(std::string("mouse-") + (d ? "down " : "up ") + std::to_string(static_cast<int>(b)), p);
  }
  // A key has no position. The empty Vec2 makes key lines end in (0,0), which the expected strings
  // must include.
  void KeyEvent(const std::string& k, bool d) override { Add(std::string("key-") + (d ? "down " : "up ") + k, {}); }

 private:
  void Add(const std::string& what, Vec2 p) {
    std::ostringstream s;
    s << "t=" << now << " " << what << " (" << p.x << "," << p.y << ")";
    lines.push_back(s.str());
  }
};

// Uses EXPECT because the ASSERT macros need a function returning void. A script that fails to
// parse is therefore still returned and played. The name p.json comes back in the messages the
// player logs.
Script Parse(const std::string& text) {
  Script s;
  std::string error;
  EXPECT_TRUE(ParseScript(text, "p.json", s, error)) << error;
  return s;
}

// Runs the player at 1/60 s frames (the run clock of a frame is frame * step) until it is done.
struct PlayerRun {
  LogSink sink;
  std::vector<ScriptPlayer::Output> outputs;
  // Stays negative when the script never asks to quit.
  double quitAt = -1;
  bool finished = false;
  std::string waitingFor;
  double endTime = 0;
  // loads: the scenes that finish loading during a frame (-1: before the first frame), by frame.
  PlayerRun(const std::string& text, PointResolver resolve = nullptr, int maxFrames = 600,
            std::multimap<int, std::string> loads = {}) {
    // An empty std::function tests false, so passing nullptr picks this default. It takes only
    // screen points, and refuses the other kinds without giving a reason.
    if (!resolve)
      resolve = [](const ScriptPoint& p, Vec2& s, std::string&) {
        s = p.xy;
        return p.kind == ScriptPoint::Kind::Screen;
      };
    ScriptPlayer player(Parse(text), sink, resolve);
    // Several scenes may load on one frame, which is why loads is a multimap. Scenes under the
    // same frame are reported in the order they were inserted.
    auto load = [&](int frame) {
      for (auto [it, end] = loads.equal_range(frame); it != end; ++it) player.SceneLoaded(it->second);
    };
    // Must come before the first Advance, so that steps anchored to these scenes count from time
    // 0.
    load(-1);
    // The frame limit ends runs whose script waits for a scene that never loads. The default of
    // 600 frames covers ten seconds.
    for (int f = 0; f < maxFrames && !player.Finished(); ++f) {
      sink.now = f / 60.0;
      bool quit = false;
      player.Advance(sink.now, outputs, quit);
      // Keeps the first frame that asked to quit. The flag is fresh each frame, so a later request
      // can't overwrite the time.
      if (quit && quitAt < 0) quitAt = sink.now;
      // Loads are reported after Advance, so a scene loaded on frame 29 starts counting at frame
      // 30, the next one to run.
      load(f);
    }
    // The player lives only in this constructor, so what the tests check is copied out here.
    finished = player.Finished();
    waitingFor = player.WaitingFor();
    endTime = player.EndTime();
  }
};

// Frame times as the stream prints them.
std::string T(int frame) {
  // Uses the default stream precision, as LogSink does. Both sides print frame 1 as 0.0166667, and
  // a different precision on either side would break every comparison of such times.
  std::ostringstream s;
  s << "t=" << frame / 60.0;
  return s.str();
}

TEST(ScriptPlayerTest, TapIsPressAndReleaseThreeFramesApart) {
  // 0.5 s is frame 30, and the release is expected 0.05 s later, on frame 33.
  PlayerRun r(R"({"steps": [{"at": 0.5, "tap": {"screen": [7, 8]}}]})");
  EXPECT_EQ(r.sink.lines, (std::vector<std::string>{T(30) + " touch-down 0 (7,8)", T(33) + " touch-up 0 (7,8)"}));
}

TEST(ScriptPlayerTest, DoubleTapIsTwoTapsAFewFramesApart) {
  // The second press comes 9 frames (0.15 s) after the first, and each tap is held for 3 frames.
  // The chosen finger must appear in all four events.
  PlayerRun r(R"({"steps": [{"at": 0, "double_tap": {"screen": [1, 1]}, "finger": 1}]})");
  EXPECT_EQ(r.sink.lines, (std::vector<std::string>{T(0) + " touch-down 1 (1,1)", T(3) + " touch-up 1 (1,1)",
                                                   T(9) + " touch-down 1 (1,1)", T(12) + " touch-up 1 (1,1)"}));
}

TEST(ScriptPlayerTest, MouseStepsMoveThenPress) {
  // The pointer is moved into place before the release as well as before the press, so each button
  // event comes right after a move to the same point.
  PlayerRun r(R"({"steps": [{"at": 0, "tap": {"screen": [5, 6]}, "device": "mouse", "button": "right"}]})");
  EXPECT_EQ(r.sink.lines, (std::vector<std::string>{T(0) + " mouse-move (5,6)", T(0) + " mouse-down 1 (5,6)",
                                                   T(3) + " mouse-move (5,6)", T(3) + " mouse-up 1 (5,6)"}));
}

TEST(ScriptPlayerTest, DragMovesEveryFrameAndEndsOnTarget) {
  PlayerRun r(R"({"steps": [{"at": 0, "drag": {"from": {"screen": [0, 0]}, "to": {"screen": [60, 30]}, "seconds": 0.1}}]})");
  // front(), back() and size() - 2 below need enough entries, so the test stops here if events are
  // missing.
  ASSERT_GE(r.sink.lines.size(), 3u);
  EXPECT_EQ(r.sink.lines.front(), T(0) + " touch-down 0 (0,0)");
  EXPECT_EQ(r.sink.lines.back(), T(6) + " touch-up 0 (60,30)");
  // One move per frame from frame 1 to 6, the last one on the target.
  int moves = 0;
  for (auto& l : r.sink.lines) moves += l.find("touch-move") != std::string::npos;
  EXPECT_EQ(moves, 6);
  // 0.1 s is six frames, so frame 1 is a sixth of the way: 60 / 6 = 10 and 30 / 6 = 5.
  EXPECT_EQ(r.sink.lines[1], T(1) + " touch-move 0 (10,5)");
  // The last move and the release share frame 6, with the move first.
  EXPECT_EQ(r.sink.lines[r.sink.lines.size() - 2], T(6) + " touch-move 0 (60,30)");
}

TEST(ScriptPlayerTest, KeysOutputsAndQuit) {
  PlayerRun r(R"({"steps": [{"at": 0.1, "key": "Escape"}, {"at": 0.2, "screenshot": "a.png"},
                      {"at": 0.2, "dump": "a.json"}, {"at": 0.3, "quit": true}]})");
  // A key step also holds for three frames, from 6 to 9. The other steps send nothing to the sink:
  // files come back as outputs and quit as a flag.
  EXPECT_EQ(r.sink.lines, (std::vector<std::string>{T(6) + " key-down Escape (0,0)", T(9) + " key-up Escape (0,0)"}));
  ASSERT_EQ(r.outputs.size(), 2u);
  EXPECT_EQ(r.outputs[0].kind, StepKind::Screenshot);
  EXPECT_EQ(r.outputs[0].file, "a.png");
  EXPECT_EQ(r.outputs[1].kind, StepKind::Dump);
  EXPECT_NEAR(r.quitAt, 18 / 60.0, 1e-9);
}

TEST(ScriptPlayerTest, UnresolvablePointsAreSkippedWithAMessage) {
  // Must exist before PlayerRun, because the whole run, with its messages, happens in that
  // constructor.
  log::Capture cap;
  PlayerRun r(R"({"steps": [{"at": 0, "tap": {"object": "Nowhere"}}, {"at": 0, "tap": {"screen": [2, 3]}}]})",
        [](const ScriptPoint& p, Vec2& s, std::string& why) {
          if (p.kind != ScriptPoint::Kind::Screen) {
            // This text ends up after "skipped: " in the logged message. The failed step must not
            // stop the next one, which still plays on frame 0.
            why = "no active object \"" + p.object + "\"";
            return false;
          }
          s = p.xy;
          return true;
        });
  EXPECT_EQ(r.sink.lines, (std::vector<std::string>{T(0) + " touch-down 0 (2,3)", T(3) + " touch-up 0 (2,3)"}));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "p.json: step 0 (tap) skipped: no active object \"Nowhere\""));
}

// Steps "after" a scene count from the end of the frame it loaded on (the next frame's start).
TEST(ScriptPlayerTest, StepsAfterASceneCountFromItsLastLoad) {
  struct Case {
    const char* what;
    std::multimap<int, std::string> loads;
    std::vector<std::string> want;
  };
  // Steps run in file order even when a later one is already due. A has no anchor and counts from
  // the start of the run, the others from the frame after their scene loaded.
  const char* script = R"({"steps": [
      {"at": 0.1, "key": "A"},
      {"at": 0, "after": "Level", "key": "B"}, {"at": 0.5, "after": "Level", "key": "C"},
      {"at": 3, "after": "Level", "key": "D"},
      {"at": 0.2, "after": "Menu", "key": "E"}]})";
  // In the first case Level counts from frame 30, so C is due at 30 + 30 = 60 and D at 30 + 180 =
  // 210. Menu counts from 250, so E is due at 250 + 12 = 262. After the reload on frame 119, D
  // moves to 120 + 180 = 300. In the last case B is due at 0 but waits behind A until frame 6.
  const std::vector<Case> cases = {
      {"loaded once",
       {{29, "Level"}, {249, "Menu"}},
       {T(6) + " key-down A (0,0)", T(30) + " key-down B (0,0)", T(60) + " key-down C (0,0)",
        T(210) + " key-down D (0,0)", T(262) + " key-down E (0,0)"}},
      // A step already started keeps its time; the later ones count from the reload.
      {"loaded again after C",
       {{29, "Level"}, {119, "Level"}, {309, "Menu"}},
       {T(6) + " key-down A (0,0)", T(30) + " key-down B (0,0)", T(60) + " key-down C (0,0)",
        T(300) + " key-down D (0,0)", T(322) + " key-down E (0,0)"}},
      // Loaded before the run's first frame (the first scene): counts from 0. E fell due while D's turn
      // had not come: it runs right after D.
      {"loaded before the first frame",
       {{-1, "Level"}, {-1, "Menu"}},
       {T(6) + " key-down A (0,0)", T(6) + " key-down B (0,0)", T(30) + " key-down C (0,0)",
        T(180) + " key-down D (0,0)", T(180) + " key-down E (0,0)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerRun r(script, nullptr, 600, c.loads);
    // Only presses are compared, since the releases add nothing about when a step starts.
    std::vector<std::string> downs;
    for (const auto& l : r.sink.lines)
      if (l.find("key-down") != std::string::npos) downs.push_back(l);
    EXPECT_EQ(downs, c.want);
    EXPECT_TRUE(r.finished);
  }
}

TEST(ScriptPlayerTest, AStepWaitsForItsSceneAndHoldsBackTheStepsAfterIt) {
  // Nowhere never loads: its step and every later one (the last even without an anchor) never run.
  PlayerRun r(R"({"steps": [{"at": 0.1, "tap": {"screen": [1, 1]}},
                      {"at": 0, "after": "Nowhere", "tap": {"screen": [2, 2]}},
                      {"at": 0.2, "after": "Level", "tap": {"screen": [3, 3]}}, {"at": 1, "quit": true}]})",
              nullptr, 300, {{0, "Level"}, {10, "Level"}});
  // The Level loads don't help the third step, because the step waiting for Nowhere stands before
  // it in the file.
  EXPECT_EQ(r.sink.lines, (std::vector<std::string>{T(6) + " touch-down 0 (1,1)", T(9) + " touch-up 0 (1,1)"}));
  EXPECT_FALSE(r.finished);
  EXPECT_EQ(r.waitingFor, "Nowhere");
  EXPECT_LT(r.quitAt, 0);
  // Only the first tap started, so the end time covers that tap and not the steps still held back.
  EXPECT_DOUBLE_EQ(r.endTime, 0.1 + kTapHold);
}

TEST(ScriptPlayerTest, AStepThatFellDueWhileWaitingPlaysWholeWhenItsTurnComes) {
  // The drag and the tap fell due long before Late loaded; they run on after it, press to release.
  PlayerRun r(R"({"steps": [{"at": 0, "after": "Late", "key": "A"},
                      {"at": 0.1, "tap": {"screen": [4, 4]}},
                      {"at": 0.2, "drag": {"from": {"screen": [0, 0]}, "to": {"screen": [30, 0]}, "seconds": 0.05}}]})",
              nullptr, 600, {{59, "Late"}});
  // Late loads on frame 59, so all three steps start on frame 60. The drag lasts 0.05 s, three
  // frames, and moves 10 units on each. Its release on frame 63 comes before those of the key and
  // the tap, which end on that same frame.
  EXPECT_EQ(r.sink.lines,
            (std::vector<std::string>{T(60) + " key-down A (0,0)", T(60) + " touch-down 0 (4,4)",
                                      T(60) + " touch-down 0 (0,0)", T(61) + " touch-move 0 (10,0)",
                                      T(62) + " touch-move 0 (20,0)", T(63) + " touch-move 0 (30,0)",
                                      T(63) + " touch-up 0 (30,0)", T(63) + " key-up A (0,0)",
                                      T(63) + " touch-up 0 (4,4)"}));
  EXPECT_TRUE(r.finished);
  // The end is counted from the real start at 1.0 s, not from the times at which the steps fell
  // due.
  EXPECT_DOUBLE_EQ(r.endTime, 1.0 + kTapHold);
}

TEST(RecorderTest, RecordsWhatReplaysTheSameEvents) {
  Recorder rec;
  rec.SetClock(0);
  rec.MouseMove({1, 1});  // hovering is not recorded
  rec.TouchDown(0, {10, 10});
  rec.SetClock(1 / 60.0);
  rec.TouchMove(0, {11, 10});
  rec.TouchMove(0, {12, 10});  // one frame: only the last position counts
  rec.SetClock(2 / 60.0);
  rec.TouchUp(0, {12, 10});
  rec.MouseButtonEvent(MouseButton::Right, true, {5, 5});
  rec.SetClock(3 / 60.0);
  // Unlike the hover above, this move happens while the right button is held, so it is recorded.
  rec.MouseMove({6, 5});
  rec.MouseButtonEvent(MouseButton::Right, false, {6, 5});
  rec.KeyEvent("Space", true);
  rec.KeyEvent("Space", false);

  Script s;
  std::string error;
  // Goes through JSON text rather than handing over the script directly, so the writer and the
  // parser are tested too.
  ASSERT_TRUE(ParseScript(ScriptToJson(rec.script()), "rec.json", s, error)) << error;
  LogSink sink;
  ScriptPlayer player(s, sink, [](const ScriptPoint& p, Vec2& out, std::string&) {
    out = p.xy;
    return true;
  });
  std::vector<ScriptPlayer::Output> outputs;
  // Runs frames 0 to 3 only. The replayed key is held for three frames, so its release falls after
  // the loop and is not expected below.
  for (int f = 0; f < 4; ++f) {
    bool quit = false;
    sink.now = f / 60.0;
    player.Advance(sink.now, outputs, quit);
  }
  // The move on frame 3 appears twice: once from the recorded move, and once because a mouse
  // release moves the pointer first.
  EXPECT_EQ(sink.lines, (std::vector<std::string>{
                            T(0) + " touch-down 0 (10,10)", T(1) + " touch-move 0 (12,10)",
                            T(2) + " touch-up 0 (12,10)", T(2) + " mouse-move (5,5)", T(2) + " mouse-down 1 (5,5)",
                            T(3) + " mouse-move (6,5)", T(3) + " mouse-move (6,5)", T(3) + " mouse-up 1 (6,5)",
                            T(3) + " key-down Space (0,0)"}));
}

}  // namespace
}  // namespace eng
