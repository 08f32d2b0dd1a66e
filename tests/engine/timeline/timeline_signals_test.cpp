/*
 * Checks how the director sends signals: once per pass whatever the frame length, none after a
 * stop, and with a log entry when nobody receives one or the asset is broken. Each test puts JSON
 * into the content cache, loads a scene whose director names it, then plays and advances time
 * through the world or by calling Tick directly. The recording receiver keeps each signal with the
 * director's time for the checks.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "timeline_fixture.h"

ENG_REGISTER(RecordingReceiver)

namespace {

const char* kSignals = R"({"duration": 2, "tracks": [
  {"name": "Signals", "type": "signal", "binding": "Receivers",
   "signals": [{"time": 0, "signal": "Start"}, {"time": 0.5, "signal": "Half"},
               {"time": 1.0, "signal": "One"}, {"time": 1.5, "signal": "Late"}, {"time": 2.0, "signal": "End"}]}]})";

class TimelineSignals : public TimelineFixture {
 protected:
  eng::TimelineDirector* d = nullptr;
  void SetUp() override {
    PutTimeline("sig", kSignals);
    d = Load("sig");
  }
  void ExpectEachOnce() {
    for (const char* s : {"Start", "Half", "One", "Late", "End"}) EXPECT_EQ(receiver->Count(s), 1) << s;
  }
};

TEST_F(TimelineSignals, EachSignalFiresOnceAtItsTime) {
  d->Play();
  EXPECT_TRUE(d->IsPlaying());
  EXPECT_FLOAT_EQ(d->duration(), 2);
  world.StepSeconds(3, 0.05f);
  ExpectEachOnce();
  ASSERT_EQ(receiver->hits.size(), 5u);
  const float times[] = {0, 0.5f, 1.0f, 1.5f, 2.0f};
  // The tolerance is one 0.05 s step plus a little, since a signal may be recorded up to a frame
  // away from its own time.
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_NEAR(receiver->hits[i].at, times[i], 0.051f) << receiver->hits[i].signal;
  EXPECT_FALSE(d->IsPlaying()) << "wrap mode None stops at the end";
}

TEST_F(TimelineSignals, OneLongFrameFiresEverySignalOnce) {
  d->Play();
  // Ticking the director directly delivers the full 2 s in one call, which world.Step would clamp.
  d->Tick(2.0f);
  ExpectEachOnce();
  d->Tick(2.0f);
  ExpectEachOnce();
}

TEST_F(TimelineSignals, LongWorldFramesFireEverySignalOnce) {
  d->Play();
  // The ten clamped frames must still add up to 2 s for End to fire, so this needs a longest frame
  // of at least about 0.2 s.
  for (int i = 0; i < 10; ++i) world.Step(2.0f);  // each clamped to the world's longest frame
  ExpectEachOnce();
}

TEST_F(TimelineSignals, NothingFiresAfterStop) {
  d->Play();
  world.StepSeconds(0.7f, 0.05f);
  d->Stop();
  EXPECT_FALSE(d->IsPlaying());
  EXPECT_FLOAT_EQ(d->time(), 0);
  world.StepSeconds(3, 0.05f);
  EXPECT_EQ(receiver->Count("Half"), 1);
  EXPECT_EQ(receiver->Count("One"), 0);
  EXPECT_EQ(receiver->Count("End"), 0);
  d->Play();
  world.StepSeconds(3, 0.05f);
  EXPECT_EQ(receiver->Count("Start"), 2) << "playing again starts from the beginning";
  EXPECT_EQ(receiver->Count("End"), 1);
}

TEST_F(TimelineSignals, StopFromInsideASignalEndsPlayback) {
  auto* r = world.FindObject("Receivers")->AddBehaviour<eng::SignalReceiver>();
  int after = 0;
  r->Register("One", [&] { d->Stop(); });
  r->Register("Late", [&] { ++after; });
  d->Play();
  // This single tick spans One at 1.0 and Late at 1.5, so a stop made inside the first callback
  // must also cancel signals still due in the same tick.
  d->Tick(2.5f);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(receiver->Count("One"), 1);
  EXPECT_FALSE(d->IsPlaying());
}

TEST_F(TimelineSignals, WrapModes) {
  struct Case { const char* mode; bool playingAfter; int starts; float timeAfter; };
  // Two ticks of 1.25 s make 2.5 s on a 2 s timeline: None stops and resets the time to 0, Hold
  // stays at 2.0 and still counts as playing, Loop wraps to 0.5 and fires Start again.
  const Case cases[] = {{"None", false, 1, 0}, {"Hold", true, 1, 2.0f}, {"Loop", true, 2, 0.5f}};
  for (const Case& c : cases) {
    d = Load("sig", "", c.mode);
    d->Play();
    d->Tick(1.25f);
    d->Tick(1.25f);
    EXPECT_EQ(d->IsPlaying(), c.playingAfter) << c.mode;
    EXPECT_EQ(receiver->Count("Start"), c.starts) << c.mode;
    EXPECT_EQ(receiver->Count("End"), 1) << c.mode;
    EXPECT_NEAR(d->time(), c.timeAfter, 1e-4f) << c.mode;
  }
}

TEST_F(TimelineSignals, SignalWithoutReceiverIsLoggedOnce) {
  PutTimeline("lost", R"({"tracks": [{"name": "S", "type": "signal", "binding": "Director",
    "signals": [{"time": 0.1, "signal": "Nobody"}, {"time": 0.2, "signal": "Nobody"}]}]})");
  d = Load("lost");
  eng::log::Capture cap;
  d->Play();
  d->Tick(1);
  // Both signals fall inside the one tick, yet a repeated name is expected to warn once.
  EXPECT_EQ(cap.CountOf(eng::LogLevel::Warning), 1u);
  EXPECT_TRUE(cap.Contains("receives signal \"Nobody\""));
}

TEST_F(TimelineFixture, BrokenTimelinesNameTheFileAndField) {
  struct Case { const char* json; const char* field; };
  const Case cases[] = {
      {R"({"tracks": [{"name": "A", "type": "sparkle", "clips": []}]})", "tracks[0].type"},
      {R"({"tracks": [{"name": "A", "type": "activation", "clips": [{"start": 2, "end": 1}]}]})", "tracks[0].clips[0].end"},
      {R"({"tracks": [{"name": "S", "type": "signal", "signals": [{"time": 1}]}]})", "tracks[0].signals[0].signal"},
      {R"({"tracks": [{"name": "C", "type": "camera", "clips": [{"start": 0, "end": 1}]}]})", "tracks[0].clips[0].camera"},
      {R"({"tracks": [{"name": "M", "type": "animation", "clips": [{"start": 0}]}]})", "tracks[0].clips[0]"},
      {R"({"tracks": {}})", "tracks"},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::string name = "bad" + std::to_string(i++);
    PutTimeline(name, c.json);
    eng::TimelineDirector* d = Load(name);
    // Capturing starts after Load, so the error has to be logged during Play to be seen here.
    eng::log::Capture cap;
    d->Play();
    EXPECT_FALSE(d->IsPlaying());
    EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, name + ".json: " + c.field)) << c.json;
    EXPECT_EQ(d->asset(), nullptr);
    EXPECT_TRUE(d->outputTracks().empty());
  }
}

}  // namespace
