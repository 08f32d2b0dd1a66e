/*
 * Runs the whole app headless inside the test process and checks how it starts, when it stops and
 * what it writes. A full run fills AppOptions, calls Start, calls StepFrame until it returns false
 * and then calls Finish for the exit code. When Start refuses, the code and the message are read
 * from the app instead. Game time advances by a sixtieth of a second per frame, so times in
 * scripts and options turn into exact frame counts. Scripts and outputs live in a temp folder made
 * for the test.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/platform/app.h"
#include "engine/platform/app_hooks.h"
#include "engine/platform/script.h"
#include "support/files.h"

namespace eng {
namespace {
using beehive_test::ReadFile;
using beehive_test::TempDir;
using beehive_test::WriteFile;

// The options the tests start from. The data folder lies inside the test's temp folder, so two
// runs given the same TempDir share it.
AppOptions Headless(const TempDir& tmp) {
  AppOptions o;
  o.headless = true;
  o.content = beehive_test::TestData("platform/content");
  o.dataDir = tmp / "data";
  return o;
}

// What the input system saw, as it applied each pointer event.
struct PointerLog {
  int downs = 0, ups = 0;
  Vec2 firstDown;
  // Starts as Mouse so that the test's check for Touch passes only if an event has set it.
  PointerSource source = PointerSource::Mouse;
};

// The colour at a pixel of a PNG, as 0xRRGGBB; -1 when it cannot be read.
long PixelOf(const std::string& png, int x, int y) {
  SDL_Surface* img = IMG_Load(png.c_str());
  if (!img) return -1;
  // Converted to one known layout of four bytes per pixel, whatever the PNG holds, so that the
  // lookup below can read whole 32-bit values.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(img);
  if (!rgb) return -1;
  // `pitch` is the length of a row in bytes and may include padding, so the row step is pitch / 4
  // pixels and not the width. x and y must lie inside the image.
  Uint32 px = static_cast<const Uint32*>(rgb->pixels)[y * (rgb->pitch / 4) + x];
  SDL_FreeSurface(rgb);
  // Drops the alpha byte: 0xff3380b3 becomes 0x3380b3.
  return static_cast<long>(px & 0xffffff);
}

// What one scripted run left behind, copied into memory so that two runs can be compared byte by
// byte. `code` stays -1 if the run is given up early.
struct TapRun {
  int code = -1;
  long long frames = 0;
  PointerLog pointers;
  std::string dump, shot, endDump;
};

// The tiny scene, a script that taps the crate, writes a screenshot and a dump, and quits.
TapRun RunTapScript(const TempDir& tmp, const std::string& tag) {
  const std::string script = tmp / (tag + ".json");
  WriteFile(script, R"({"steps": [
      {"at": 0.1, "tap": {"object": "Crate"}},
      {"at": 0.5, "screenshot": ")" + tmp / (tag + ".png") + R"("},
      {"at": 0.5, "dump": ")" + tmp / (tag + "-dump.json") + R"("},
      {"at": 0.6, "quit": true}]})");
  AppOptions o = Headless(tmp);
  o.script = script;
  o.dumpState = tmp / (tag + "-end.json");
  TapRun r;
  App app(o);
  EXPECT_TRUE(app.Start()) << app.error();
  auto* input = app.world()->GetSystem<InputSystem>();
  EXPECT_NE(input, nullptr);
  // The ASSERT macros need a function that returns void, so the missing system is reported above
  // and the function is left by hand.
  if (!input) return r;
  // Subscribed after Start, when the world exists, and before the first frame, so the tap at 0.1 s
  // cannot be missed. The handler refers to `r`, which is declared before `app` and so outlives
  // it.
  input->onPointerEvent.Subscribe([&r](const PointerEvent& e) {
    // Counts each Down but keeps the position and source of the first one only, since the old
    // value of `downs` is 0 just once.
    if (e.phase == PointerEvent::Down && r.pointers.downs++ == 0) {
      r.pointers.firstDown = e.screen;
      r.pointers.source = e.source;
    }
    if (e.phase == PointerEvent::Up) ++r.pointers.ups;
  });
  while (app.StepFrame()) {
  }
  // The files are read after Finish, because the --dump-state file describes the end of the run.
  r.code = app.Finish();
  r.frames = app.frames();
  r.dump = ReadFile(tmp / (tag + "-dump.json"));
  r.shot = ReadFile(tmp / (tag + ".png"));
  r.endDump = ReadFile(tmp / (tag + "-end.json"));
  return r;
}

TEST(AppRunTest, ScriptedTapReachesTheInputSystemOnceAndOutputsRepeat) {
  TempDir tmp;
  TapRun a = RunTapScript(tmp, "a");
  EXPECT_EQ(a.code, kExitOk);
  EXPECT_EQ(a.pointers.downs, 1);
  EXPECT_EQ(a.pointers.ups, 1);
  EXPECT_EQ(a.pointers.source, PointerSource::Touch);
  // Crate at (2, 1); camera at the origin showing 10 units in 720 pixels.
  EXPECT_NEAR(a.pointers.firstDown.x, 640 + 2 * 72, 1e-3);
  // The expected point is (784, 288). Screen y grows downwards here, so one unit up in the world
  // is 72 pixels less.
  EXPECT_NEAR(a.pointers.firstDown.y, 360 - 1 * 72, 1e-3);
  // 0.6 s is frame 36 counted from 0, and that frame still runs, which makes 37.
  EXPECT_EQ(a.frames, 37);  // the quit at 0.6 s ends the run after that frame
  ASSERT_GT(a.shot.size(), 8u);
  // A PNG file begins with one non-text byte followed by the letters "PNG". The size check above
  // keeps substr inside the string.
  EXPECT_EQ(a.shot.substr(1, 3), "PNG");
  EXPECT_EQ(PixelOf(tmp / "a.png", 10, 10), 0x3380b3);  // the camera's background
  EXPECT_NE(a.dump.find("\"Crate\""), std::string::npos);
  EXPECT_NE(a.endDump.find("\"frame\": 37"), std::string::npos);

  // Only the file names differ between the runs, so equal bytes show that the picture and the
  // dumps don't depend on the clock or on those names.
  TapRun b = RunTapScript(tmp, "b");
  EXPECT_EQ(b.code, kExitOk);
  EXPECT_EQ(b.shot, a.shot);
  EXPECT_EQ(b.dump, a.dump);
  EXPECT_EQ(b.endDump, a.endDump);
}

TEST(AppRunTest, HooksRunAroundTheFirstSceneLoad) {
  TempDir tmp;
  std::vector<std::string> seen;
  int before = AppHooks::AddBeforeFirstSceneLoad(
      [&](World& w) { seen.push_back(std::string("before:") + (w.FindObject("Crate") ? "loaded" : "empty")); });
  int after = AppHooks::AddAfterFirstSceneLoad(
      [&](World& w) { seen.push_back(std::string("after:") + (w.FindObject("Crate") ? "loaded" : "empty")); });
  AppOptions o = Headless(tmp);
  o.frames = 1;
  App app(o);
  // EXPECT and not ASSERT: returning here would skip the Remove calls below, and the hooks hold
  // references to this function's locals.
  EXPECT_TRUE(app.Start()) << app.error();
  AppHooks::Remove(before);
  AppHooks::Remove(after);
  // No frame has been stepped, so both hooks ran within Start, on either side of the scene load.
  EXPECT_EQ(seen, (std::vector<std::string>{"before:empty", "after:loaded"}));
}

TEST(AppRunTest, StopsWhereItIsToldTo) {
  struct Case {
    const char* what;
    std::optional<double> seconds;
    std::optional<long long> frames;
    const char* script;
    long long wantFrames;
  };
  // At 60 frames a second, 0.5 s is 30 frames and the headless default of 600 is ten seconds. The
  // first limit reached wins: 3 frames come long before 10 s. A quit at 0.25 s falls in frame 15
  // counted from 0, which still runs, so 16. A quit that waits for a scene that is not loaded does
  // not fire, and --frames ends that run at 40.
  const Case cases[] = {
      {"headless default", {}, {}, nullptr, 600},
      {"frames", {}, 5, nullptr, 5},
      {"seconds", 0.5, {}, nullptr, 30},
      {"frames before seconds", 10.0, 3, nullptr, 3},
      {"script end + 1 s", {}, {}, R"({"steps": [{"at": 0.5, "tap": {"screen": [1, 1]}}]})", 93},
      {"script quit", {}, {}, R"({"steps": [{"at": 0.25, "quit": true}]})", 16},
      // The first scene loads before frame 0; the next one (Second) never loads here.
      {"after the first scene", {}, {}, R"({"steps": [{"at": 0.5, "after": "Tiny", "tap": {"screen": [1, 1]}}]})", 93},
      {"waiting for a scene, then --frames", {}, 40,
       R"({"steps": [{"at": 0.1, "after": "Second", "quit": true}]})", 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    AppOptions o = Headless(tmp);
    o.seconds = c.seconds;
    o.frames = c.frames;
    if (c.script) {
      o.script = tmp / "s.json";
      WriteFile(o.script, c.script);
    }
    App app(o);
    ASSERT_TRUE(app.Start()) << app.error();
    while (app.StepFrame()) {
    }
    EXPECT_EQ(app.Finish(), kExitOk);
    EXPECT_EQ(app.frames(), c.wantFrames);
  }
}

// Start itself must refuse these inputs, with the usage code and a message that names the culprit.
TEST(AppRunTest, BadInputStopsBeforeTheRun) {
  struct Case {
    const char* what;
    std::function<void(AppOptions&, const TempDir&)> set;
    int code;
    std::string mention;
  };
  const std::vector<Case> cases = {
      {"missing content", [](AppOptions& o, const TempDir& t) { o.content = t / "nothing"; }, kExitBadUsage,
       "content cannot be loaded"},
      {"unknown scene", [](AppOptions& o, const TempDir&) { o.scene = "Atlantis"; }, kExitBadUsage,
       "--scene: no scene \"Atlantis\""},
      {"unreadable script", [](AppOptions& o, const TempDir& t) { o.script = t / "none.json"; }, kExitBadUsage,
       "none.json: cannot be read"},
      {"bad script step",
       [](AppOptions& o, const TempDir& t) {
         o.script = t / "bad.json";
         // The faulty step comes after a valid quit at time 0, so it is found only if the whole
         // script is checked before the run. Steps are numbered from 0 in the message.
         WriteFile(o.script, R"({"steps": [{"at": 0, "quit": true}, {"at": 1, "fly": {}}]})");
       },
       kExitBadUsage, "bad.json: step 1: unknown step \"fly\""},
      {"script step after no scene",
       [](AppOptions& o, const TempDir& t) {
         o.script = t / "after.json";
         WriteFile(o.script, R"({"steps": [{"at": 0, "quit": true}, {"at": 1, "after": "Atlantis", "quit": true}]})");
       },
       kExitBadUsage, "after.json: step 1: \"after\": no scene \"Atlantis\""},
      {"data folder is a file",
       [](AppOptions& o, const TempDir& t) {
         o.dataDir = t / "file";
         WriteFile(o.dataDir, "x");
       },
       kExitBadUsage, "exists and is not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    AppOptions o = Headless(tmp);
    c.set(o, tmp);
    App app(o);
    EXPECT_FALSE(app.Start());
    EXPECT_EQ(app.exitCode(), c.code);
    EXPECT_NE(app.error().find(c.mention), std::string::npos) << app.error();
    // After a refused Start the usual frame loop ends at once.
    EXPECT_FALSE(app.StepFrame());
  }
}

TEST(AppRunTest, DataFolderIsCreatedAndShared) {
  TempDir tmp;
  AppOptions o = Headless(tmp);
  o.dataDir = tmp / "deep/er/saves/";
  o.frames = 1;
  App app(o);
  ASSERT_TRUE(app.Start()) << app.error();
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "deep/er/saves"));
  // The trailing slash given above is gone from the shared path, so code that appends "/name" gets
  // a single slash.
  EXPECT_EQ(App::DataDir(), tmp / "deep/er/saves");
}

TEST(AppRunTest, StartSceneByName) {
  TempDir tmp;
  AppOptions o = Headless(tmp);
  o.scene = "Second";
  o.frames = 1;
  App app(o);
  ASSERT_TRUE(app.Start()) << app.error();
  // An object of Second is there and the crate of the default scene is not, so the named scene was
  // loaded instead of the default and not on top of it.
  EXPECT_NE(app.world()->FindObject("Marker"), nullptr);
  EXPECT_EQ(app.world()->FindObject("Crate"), nullptr);
}

TEST(AppRunTest, RecordingReplaysTheSameInput) {
  TempDir tmp;
  AppOptions o = Headless(tmp);
  o.script = tmp / "in.json";
  o.record = tmp / "rec.json";
  // There is no quit step: the run ends by itself one second after the script does.
  WriteFile(o.script, R"({"steps": [
      {"at": 0.1, "double_tap": {"world": [1, 1]}},
      {"at": 0.5, "drag": {"from": {"screen": [100, 100]}, "to": {"screen": [200, 150]}, "seconds": 0.2},
       "device": "mouse"},
      {"at": 0.9, "key": "Space"}]})");
  App app(o);
  ASSERT_TRUE(app.Start()) << app.error();
  while (app.StepFrame()) {
  }
  ASSERT_EQ(app.Finish(), kExitOk) << app.error();

  Script rec;
  std::string error;
  ASSERT_TRUE(LoadScript(o.record, rec, error)) << error;
  // Double tap: 4 steps; drag: down, 12 moves, up (mouse); key: 1.
  ASSERT_EQ(rec.steps.size(), 4u + 14u + 1u);
  EXPECT_EQ(rec.steps[0].kind, StepKind::Down);
  EXPECT_NEAR(rec.steps[0].at, 0.1, 1e-9);
  // The script gave a world point, but the recording holds the screen pixel it became: one unit
  // right of the centre, 640 + 72 = 712.
  EXPECT_NEAR(rec.steps[0].point.xy.x, 640 + 72, 1e-3);
  // The double tap is recorded as down, up, down, up in steps 0 to 3, so the drag begins at step
  // 4.
  EXPECT_EQ(rec.steps[3].kind, StepKind::Up);
  EXPECT_EQ(rec.steps[4].device, InputDevice::Mouse);
  EXPECT_EQ(rec.steps.back().kind, StepKind::Key);
  EXPECT_EQ(rec.steps.back().text, "Space");

  // Replaying the recording records the same script again.
  AppOptions o2 = Headless(tmp);
  o2.script = o.record;
  o2.record = tmp / "rec2.json";
  App replay(o2);
  ASSERT_TRUE(replay.Start()) << replay.error();
  while (replay.StepFrame()) {
  }
  ASSERT_EQ(replay.Finish(), kExitOk);
  // Equal bytes mean that times and points survive being written and read again without drifting.
  EXPECT_EQ(ReadFile(o2.record), ReadFile(o.record));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(AppRunTest, RealtimeHeadlessRunsKeepUpWithTheClock) {
  TempDir tmp;
  AppOptions o = Headless(tmp);
  o.realtime = true;
  o.frames = 15;  // a quarter of a second of game time
  App app(o);
  ASSERT_TRUE(app.Start()) << app.error();
  auto start = std::chrono::steady_clock::now();
  while (app.StepFrame()) {
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(app.Finish(), kExitOk);
  // 15 frames last 0.25 s. The bound is a little lower because the clock is read only after Start,
  // and there is no upper bound because a busy machine may take longer.
  EXPECT_GE(wall, 0.24);  // never ahead of the wall clock
}

}  // namespace
}  // namespace eng
