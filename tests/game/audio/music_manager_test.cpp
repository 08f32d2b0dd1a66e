// The music manager: the level rule, playing, replacing, pausing and resuming, one-shot clean-up.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/audio/music_manager.h"

namespace {

using beehive::GameMusic;
using beehive::MusicManager;

// Ten steps to a second. The timing checks below stay a step or more away from the moment they
// test, so rounding in the summed time does not decide them.
constexpr float kDt = 0.1f;

struct LevelCase {
  float dB, gain;
};

class MusicLevelRule : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MusicLevelRule, DecibelsAndGainsConvert) {
  const LevelCase& c = GetParam();
  EXPECT_NEAR(MusicManager::DecibelsToGain(c.dB), c.gain, 1e-6f);
  EXPECT_NEAR(MusicManager::GainToDecibels(c.gain), c.dB, 1e-3f);
}

// The rule is gain = 10^(dB / 20): -20 gives 10^-1 = 0.1. The last case, 20 dB and gain 10, shows
// that neither direction stops at full level.
INSTANTIATE_TEST_SUITE_P(Levels, MusicLevelRule,
                         ::testing::Values(LevelCase{0, 1}, LevelCase{-20, 0.1f}, LevelCase{-6.0206f, 0.5f},
                                           LevelCase{-80, 0.0001f}, LevelCase{20, 10}));

TEST(MusicLevelRule, SilenceIsMinusEightyNotMinusInfinity) {
  // A plain logarithm would give minus infinity for 0, no number for -1, and -100 for 0.00001, so
  // each input needs the floor in its own way.
  for (float g : {0.f, -1.f, 0.00001f}) {
    EXPECT_FLOAT_EQ(MusicManager::GainToDecibels(g), -80.f) << g;
    EXPECT_TRUE(std::isfinite(MusicManager::GainToDecibels(g)));
  }
}

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = world.AddSystem<eng::AudioSystem>(eng::AudioOutput::Offline);
    // Short clips made in code, so the test needs no generated files.
    for (const char* name : {"intro", "chapters", "level"})
      audio->clips().Put(std::make_shared<eng::AudioClip>(name, std::vector<float>(48000 * 2 * 3, 0.f), 48000));
    // The list order ties tracks to clips: Intro plays "intro", Chapters plays "chapters" and
    // BeehiveBeginning plays "level". The tests look sources up by these clip names.
    ASSERT_NE(world.LoadSceneFromText("T", R"({"objects": [{"name": "Systems", "behaviours": [
        {"type": "MusicManager", "musicList": ["intro", "chapters", "level"]}]}]})",
                                      eng::LoadSceneMode::Single),
              nullptr);
    music = world.FindObject("Systems")->GetBehaviour<MusicManager>();
  }
  // The music level as the mixer holds it, in decibels. A missing parameter fails the test but
  // still returns 0, since a fatal assertion cannot be used in a function that returns a value.
  float Level() const {
    float dB = 0;
    EXPECT_TRUE(audio->mixer().GetFloat("MusicVolume", dB));
    return dB;
  }
  // Null when the clip has no entry. The lookup uses find because indexing the map would insert an
  // empty entry and upset the size checks.
  eng::AudioSource* SourceOf(const std::string& clip) {
    auto it = music->activeMusicAudioSources.find(clip);
    return it == music->activeMusicAudioSources.end() ? nullptr : it->second.get();
  }
  // Counts the sources really attached to the object, including a one-shot's, which the manager's
  // map does not list.
  std::size_t LiveSources() { return world.FindObject("Systems")->GetBehaviours<eng::AudioSource>().size(); }
  void Seconds(float s) { world.StepSeconds(s, kDt); }

  eng::World world;
  // Both pointers are set in SetUp and refer to things living inside world.
  eng::AudioSystem* audio = nullptr;
  MusicManager* music = nullptr;
};

TEST_F(MusicTest, ALoopingTrackStartsSilentAndReachesItsVolumeInTwoSeconds) {
  music->PlayGameMusic(GameMusic::Chapters, 0.5f, true);
  // Read before any step, so the silent start must be set by the call itself.
  EXPECT_FLOAT_EQ(Level(), -80.f);
  EXPECT_TRUE(music->isMusicOn);
  eng::AudioSource* source = SourceOf("chapters");
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  EXPECT_EQ(source->outputAudioMixerGroup, "Music");
  Seconds(1.0f);
  EXPECT_GT(Level(), -80.f);
  EXPECT_LT(Level(), MusicManager::GainToDecibels(0.5f));
  // 2.2 seconds in total, just past the end of the fade. The target for 0.5 is about -6.02 dB.
  Seconds(1.2f);
  EXPECT_NEAR(Level(), MusicManager::GainToDecibels(0.5f), 1e-3f);
}

TEST_F(MusicTest, ANewTrackDiscardsTheOldSourceAtOnce) {
  music->PlayGameMusic(GameMusic::Intro, 1, true);
  Seconds(0.5f);
  // A Ref turns false once its object is destroyed, so it can still be tested after the source is
  // gone, where a raw pointer would dangle.
  eng::Ref<eng::AudioSource> old = SourceOf("intro");
  music->PauseGameMusic(GameMusic::Intro, 1);
  // Longer than the 1.5 second delay of the pause, so the old source is paused when it gets
  // replaced.
  Seconds(2);
  ASSERT_TRUE(old);
  EXPECT_TRUE(old->isPaused());
  music->PlayGameMusic(GameMusic::BeehiveBeginning, 1, true);
  EXPECT_FALSE(old->isPlaying());
  // The old source stops within the call, but its removal is checked after a step.
  Seconds(0.1f);
  EXPECT_FALSE(old) << "the paused source is destroyed";
  EXPECT_EQ(music->activeMusicAudioSources.size(), 1u);
  EXPECT_NE(SourceOf("level"), nullptr);
  EXPECT_EQ(LiveSources(), 1u);
}

TEST_F(MusicTest, PauseFadesOutThenPausesAndASecondCallResumes) {
  eng::log::Capture log;
  music->PlayGameMusic(GameMusic::BeehiveBeginning, 0.8f, true);
  Seconds(2.5f);
  eng::AudioSource* source = SourceOf("level");
  music->PauseGameMusic(GameMusic::BeehiveBeginning, 0.8f);
  EXPECT_TRUE(log.Contains("Music paused. Volume = 0"));
  // 1.3 seconds is short of the 1.5 second mark and the next wait brings it to 1.7, so the two
  // checks bracket the moment of the pause.
  Seconds(1.3f);
  EXPECT_FALSE(source->isPaused()) << "paused only 1.5 seconds after the call";
  Seconds(0.4f);
  EXPECT_TRUE(source->isPaused());
  EXPECT_FLOAT_EQ(Level(), -80.f);
  EXPECT_TRUE(music->isMusicOn) << "a paused track counts as started";

  // The source is paused by now, so the same call takes the other branch and resumes.
  music->PauseGameMusic(GameMusic::BeehiveBeginning, 0.8f);
  EXPECT_TRUE(log.Contains("Music unpaused. Volume = 0.8"));
  EXPECT_TRUE(source->isPlaying());
  Seconds(1.7f);
  // The fade back in must be finished after 1.7 seconds; 0.8 is about -1.94 dB.
  EXPECT_NEAR(Level(), MusicManager::GainToDecibels(0.8f), 1e-3f);
  EXPECT_EQ(source, SourceOf("level")) << "resumed, not restarted";
}

TEST_F(MusicTest, TwoPausesInARowBothFadeAndBothPause) {
  eng::log::Capture log;
  music->PlayGameMusic(GameMusic::Intro, 1, true);
  Seconds(2.5f);
  eng::AudioSource* source = SourceOf("intro");
  music->PauseGameMusic(GameMusic::Intro, 1);
  Seconds(0.5f);
  // The source is still fading and not yet paused, so this call is a second pause and not a
  // resume. The two pauses fall due 1.5 and 2.0 seconds after the first call.
  music->PauseGameMusic(GameMusic::Intro, 1);
  EXPECT_EQ(log.CountOf(eng::LogLevel::Message), 2u);
  // 1.6 seconds after the first call: its pause has come, the second is still pending.
  Seconds(1.1f);
  EXPECT_TRUE(source->isPaused());
  source->UnPause();  // the second call's delayed pause still comes
  // Now at 2.1 seconds, past the second pause, which overrides the manual resume.
  Seconds(0.5f);
  EXPECT_TRUE(source->isPaused());
}

TEST_F(MusicTest, PausingATrackThatIsNotPlayedDoesNothing) {
  eng::log::Capture log;
  music->PauseGameMusic(GameMusic::Intro, 1);  // nothing started yet
  music->PlayGameMusic(GameMusic::Chapters, 1, true);
  Seconds(2.5f);
  music->PauseGameMusic(GameMusic::Intro, 1);  // replaced by another clip
  Seconds(2);
  EXPECT_TRUE(SourceOf("chapters")->isPlaying());
  // 0 dB is full volume, so the refused pause has not started a fade either.
  EXPECT_NEAR(Level(), 0.f, 1e-3f);
  EXPECT_FALSE(log.Contains("Music paused. Volume = 0"));
}

TEST_F(MusicTest, AOneShotTrackCleansUpAfterItsLength) {
  music->PlayGameMusic(GameMusic::Intro, 0.5f, false);
  // A one-shot gets its level at once, with no fade in, and stays out of the map of active
  // sources.
  EXPECT_NEAR(Level(), MusicManager::GainToDecibels(0.5f), 1e-3f);
  EXPECT_TRUE(music->activeMusicAudioSources.empty());
  EXPECT_EQ(LiveSources(), 1u);
  // The clips hold 3 seconds of stereo samples at 48000 Hz: at 2.8 the source must still exist, at
  // 3.2 it must be gone.
  Seconds(2.8f);
  EXPECT_EQ(LiveSources(), 1u);
  Seconds(0.4f);
  EXPECT_EQ(LiveSources(), 0u);
  EXPECT_FALSE(music->isMusicOn);
}

TEST_F(MusicTest, ATrackMissingFromTheListIsReportedByName) {
  eng::log::Capture log;
  // The list has three entries and none for this track. The error names the track, and no source
  // or music flag is left behind.
  music->PlayGameMusic(GameMusic::BeehiveSublevel, 1, true);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "musicList has no clip for BeehiveSublevel"));
  EXPECT_FALSE(music->isMusicOn);
  EXPECT_EQ(LiveSources(), 0u);
}

// A track read from its file is decoded on the background worker: the call leaves it undecoded, the
// source counts as playing meanwhile (so pausing works as for any playing track), and the clip starts a
// fixed number of frames later in this deterministic world.
TEST_F(MusicTest, ATrackFromAFileDecodesOffTheMainLoopAndPlaysWhenReady) {
  // These clips are not put into the library by SetUp, so they have to come from files.
  audio->clips().SetSearchDirs(eng::ClipLibrary::DefaultDirs(std::string(BEEHIVE_CONTENT_DIR) + "/audio"));
  struct Case {
    GameMusic track;
    const char* clip;
    bool pauseWhileDecoding;
  };
  const Case cases[] = {{GameMusic::Chapters, "Music_Chapters", false},
                        {GameMusic::BeehiveBeginning, "Music_BeehiveBeginning", true}};
  // Replaces the entries that Chapters and BeehiveBeginning play, so both cases lead to a file.
  music->musicList[1] = cases[0].clip;
  music->musicList[2] = cases[1].clip;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    music->PlayGameMusic(c.track, 1, true);
    eng::ClipPtr cached;
    EXPECT_FALSE(audio->clips().Cached(c.clip, cached)) << "not decoded on the main loop";
    eng::Ref<eng::AudioSource> source = SourceOf(c.clip);
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(music->isMusicOn);
    // Asked for while there is no clip yet; the request must still hold when the clip arrives.
    if (c.pauseWhileDecoding) music->PauseGameMusic(c.track, 1);
    // One frame short of the fixed count the source must still wait, and the very next step must
    // deliver the clip. Arriving early fails as well as arriving late.
    world.StepFrames(MusicManager::kDecodeFrames - 1, kDt);
    EXPECT_TRUE(source->isWaitingForClip());
    world.Step(kDt);
    EXPECT_FALSE(source->isWaitingForClip());
    ASSERT_TRUE(audio->clips().Cached(c.clip, cached));
    // Whether the library has an entry and whether that entry holds a clip are two separate
    // answers, so both are checked.
    ASSERT_TRUE(cached);
    EXPECT_EQ(source->clip(), cached);
    EXPECT_EQ(source->isPaused(), c.pauseWhileDecoding);
    EXPECT_EQ(source->isPlaying(), !c.pauseWhileDecoding);
    if (c.pauseWhileDecoding) {
      music->PauseGameMusic(c.track, 1);
      EXPECT_TRUE(source->isPlaying()) << "the next toggle resumes it";
    }
    Seconds(2);
    EXPECT_GT(source->time(), 1.5f);
  }
}

TEST_F(MusicTest, ATrackReplacedWhileItDecodesLeavesOnlyTheNewOne) {
  audio->clips().SetSearchDirs(eng::ClipLibrary::DefaultDirs(std::string(BEEHIVE_CONTENT_DIR) + "/audio"));
  music->musicList[1] = "Music_Chapters";
  music->PlayGameMusic(GameMusic::Chapters, 1, true);
  Seconds(0.5f);
  music->PlayGameMusic(GameMusic::Intro, 1, true);
  // Counted from the replacement, this is long enough for the earlier decode to finish too, so a
  // late result would have had its chance to bring the old track back.
  world.StepFrames(MusicManager::kDecodeFrames + 1, kDt);
  EXPECT_EQ(LiveSources(), 1u);
  EXPECT_EQ(music->activeMusicAudioSources.size(), 1u);
  ASSERT_NE(SourceOf("intro"), nullptr);
  EXPECT_TRUE(SourceOf("intro")->isPlaying());
  eng::ClipPtr cached;
  EXPECT_TRUE(audio->clips().Cached("Music_Chapters", cached) && cached) << "the decode is kept for the next time";
}

TEST(MusicContent, EveryTrackHasAGeneratedClip) {
  eng::World world;
  auto* audio = world.AddSystem<eng::AudioSystem>(eng::AudioOutput::Offline);
  audio->clips().SetSearchDirs(eng::ClipLibrary::DefaultDirs(std::string(BEEHIVE_CONTENT_DIR) + "/audio"));
  for (const char* name : {"Music_Intro", "Music_Chapters", "Music_BeehiveBeginning", "Music_BeehiveShaftConveyor",
                           "Music_BeehiveSublevel"}) {
    // Find hands back the clip within the call, unlike playing a track, so its length can be read
    // without stepping.
    eng::ClipPtr clip = audio->clips().Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 1.f) << name;
  }
}

}  // namespace
