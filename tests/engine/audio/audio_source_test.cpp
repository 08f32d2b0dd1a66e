// AudioSource on an object in a world without a device: the mix advances with the frames.
#include <SDL.h>

#include "audio_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng::testing {
namespace {

// The world owns the system and the source; the fixture only borrows pointers to them. Sound is
// produced when Frames steps the world, which makes the tests independent of real time.
class SourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = world.AddSystem<AudioSystem>(AudioOutput::Offline);
    source = world.CreateObject("Speaker")->AddBehaviour<AudioSource>();
  }
  // Each frame is 1/60 s, or 800 sample frames at 48000 Hz.
  void Frames(int n) { world.StepFrames(n, 1.f / 60); }

  World world;
  AudioSystem* audio = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(SourceTest, TimeAdvancesWithFramesDeterministically) {
  source->SetClip(SineClip(2.f));
  source->Play();
  Frames(60);
  // The tolerance is one and a half samples.
  EXPECT_NEAR(source->time(), 1.0f, 1.5f / kRate);
  EXPECT_EQ(audio->mixer().renderedFrames(), kRate);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->clip()->length(), 2.f);
}

TEST_F(SourceTest, PausedSourceIsSilentAndResumesWhereItWas) {
  source->SetClip(RampClip(2.f));
  source->Play();
  Frames(30);
  source->Pause();
  float at = source->time();
  EXPECT_NEAR(at, 0.5f, 1e-3);
  // Time passes while paused, yet the position must stay exactly equal, not just close.
  Frames(20);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), at);
  EXPECT_EQ(Rms(audio->lastOfflineMix()), 0);
  source->UnPause();
  // A single frame, so that the start of the last mix is also the first sample after the pause.
  Frames(1);
  // The ramp's value is its position: the first sample after resuming continues from the pause point.
  ASSERT_FALSE(audio->lastOfflineMix().empty());
  // The ramp climbs from 0 to 1 over 2 s, so its value is time / 2: a pause at 0.5 s resumes at
  // 0.25.
  EXPECT_NEAR(audio->lastOfflineMix()[0], at / 2.f, 1e-4);
  EXPECT_NEAR(source->time(), at + 1.f / 60, 1e-3);
}

// A clip loaded elsewhere: the source counts as playing while it waits, a pause made meanwhile holds,
// and the clip starts (or starts paused) when it is handed over; Stop drops the wait.
TEST_F(SourceTest, PlayWhenLoadedCountsAsPlayingUntilTheClipComes) {
  struct Case {
    const char* name;
    bool pauseWhileWaiting, stopWhileWaiting;
    bool playingAfter, pausedAfter;
  };
  const Case cases[] = {{"plain", false, false, true, false},
                        {"paused meanwhile", true, false, false, true},
                        {"stopped meanwhile", false, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases reuse one source, so whatever the previous case left playing or paused is ended
    // first.
    source->Stop();
    source->PlayWhenLoaded();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->isWaitingForClip());
    Frames(3);
    EXPECT_EQ(Rms(audio->lastOfflineMix()), 0);
    if (c.pauseWhileWaiting) source->Pause();
    if (c.stopWhileWaiting) source->Stop();
    // Handing over the clip ends the wait in all three cases; what differs is whether sound
    // follows.
    source->SetClip(SineClip(2.f));
    EXPECT_FALSE(source->isWaitingForClip());
    EXPECT_EQ(source->isPlaying(), c.playingAfter);
    EXPECT_EQ(source->isPaused(), c.pausedAfter);
    Frames(2);
    // Compares two truths: the level must exceed 0.1 exactly when the case expects playback. A
    // sine of amplitude 0.5 has an RMS of about 0.354.
    EXPECT_EQ(Rms(audio->lastOfflineMix()) > 0.1, c.playingAfter);
  }
}

TEST_F(SourceTest, FieldsWrittenDuringPlayReachTheMixer) {
  source->SetClip(SineClip(0.1f));
  // The clip lasts only six frames, as long as the whole test runs, so looping keeps it playing
  // for the last check.
  source->loop = true;
  source->Play();
  Frames(2);
  source->volume = 0.5f;
  Frames(2);  // the change ramps in over one frame
  // 0.354 for the sine times the volume of 0.5 gives about 0.177.
  EXPECT_NEAR(Rms(audio->lastOfflineMix()), 0.5 / std::sqrt(2.0) * 0.5, 0.005);
  source->outputAudioMixerGroup = "Music";
  // -80 dB would be a factor of 0.0001 by the formula, but the test expects exact silence, so the
  // mixer has to treat it as mute. A muted source still counts as playing.
  audio->mixer().SetFloat("MusicVolume", -80);
  Frames(2);
  EXPECT_EQ(Rms(audio->lastOfflineMix()), 0);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(SourceTest, OneShotScalesVolumeAndStopEndsEverything) {
  source->volume = 0.5f;
  source->PlayOneShot(SineClip(1.f), 0.5f);
  Frames(2);
  // The source's volume and the one-shot's scale multiply: 0.5 * 0.5 = 0.25, for a level of about
  // 0.088.
  EXPECT_NEAR(Rms(audio->lastOfflineMix()), 0.5 / std::sqrt(2.0) * 0.25, 0.003);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Rms(audio->lastOfflineMix()), 0);
}

TEST_F(SourceTest, PlayDelayedIsPlayingBeforeItSounds) {
  source->SetClip(SineClip(1.f));
  source->PlayDelayed(0.5f);
  // 15 frames are 0.25 s, half of the delay; the 20 after them reach 0.58 s, past the start at 0.5
  // s.
  Frames(15);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Rms(audio->lastOfflineMix()), 0);
  Frames(20);
  EXPECT_GT(Rms(audio->lastOfflineMix()), 0.3);
}

TEST_F(SourceTest, MissingClipIsLoggedAndPlaysNothing) {
  // Has to exist before Play, or the warning could go by uncaptured.
  log::Capture cap;
  source->clipName = "NoSuchClip";
  source->Play();
  Frames(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "'NoSuchClip'"));
}

TEST_F(SourceTest, DestroyedSourceStopsItsVoices) {
  source->SetClip(SineClip(1.f));
  // A looping voice does not end by itself, so a count of 0 must come from the destruction.
  source->loop = true;
  source->Play();
  Frames(1);
  // The source pointer must not be used from here on, which is why the check asks the mixer.
  world.Destroy(&source->object());
  Frames(2);
  EXPECT_EQ(audio->mixer().activeVoices(), 0);
}

TEST(AudioSystemWithoutDevice, DummyDriverRunsOffline) {
  World world;
  auto* a = world.AddSystem<AudioSystem>(AudioOutput::Auto);  // tests run with SDL_AUDIODRIVER=dummy
  EXPECT_FALSE(a->hasDevice());
  EXPECT_GE(a->mixer().FindGroup("Music"), 0);
  EXPECT_GE(a->mixer().FindGroup("SFX"), 0);
  // Starts at a value other than the expected 0, to prove that GetFloat wrote it.
  float db = 1;
  EXPECT_TRUE(a->mixer().GetFloat("MusicVolume", db));
  EXPECT_EQ(db, 0);
}

}  // namespace
}  // namespace eng::testing

namespace eng::testing {
namespace {

// With SDL's dummy driver a real device thread pulls the mix while the game changes sources.
TEST(AudioSystemWithDevice, DeviceThreadMixesWhileTheGameChangesSources) {
  World world;
  auto* audio = world.AddSystem<AudioSystem>(AudioOutput::Device);
  if (!audio->hasDevice()) GTEST_SKIP() << "no audio device could be opened";
  auto* src = world.CreateObject("Speaker")->AddBehaviour<AudioSource>();
  src->SetClip(SineClip(0.1f));
  src->loop = true;
  src->Play();
  const auto start = audio->mixer().renderedFrames();
  // Stops once 4096 frames, about 85 ms of sound, have been mixed; the limit of 400 rounds keeps a
  // stalled device from hanging the test.
  for (int i = 0; i < 400 && audio->mixer().renderedFrames() - start < 4096; ++i) {
    src->volume = (i % 10) / 10.f;
    // Paused for three rounds of every seven and playing for the other four.
    if (i % 7 == 0) src->Pause();
    if (i % 7 == 3) src->UnPause();
    src->PlayOneShot(SineClip(0.01f), 0.5f);
    world.Step(1.f / 60);
    // Leaves the device thread time to pull the mix between changes.
    SDL_Delay(2);
  }
  EXPECT_GE(audio->mixer().renderedFrames() - start, 4096);
}

}  // namespace
}  // namespace eng::testing
