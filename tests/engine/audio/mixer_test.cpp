// Levels, decibel parameters, pitch and delays of the mixer, measured offline.
#include <cmath>

#include "audio_fixture.h"

namespace eng::testing {
namespace {

// volume is a linear factor on the voice and musicDb a level on its group. The two are expected to
// multiply, so {0.5, 6} gives 0.5 * 10^(6/20), about 0.998, close to the plain level.
struct LevelCase {
  float volume;
  float musicDb;
};
class LoopLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LoopLevel, LoopingVoiceRendersExpectedRms) {
  AudioMixer m(kRate);
  m.AddGroup("Music");
  m.ExposeParameter("MusicVolume", "Music");
  ASSERT_TRUE(m.SetFloat("MusicVolume", GetParam().musicDb));
  VoiceParams p;
  p.volume = GetParam().volume;
  p.loop = true;
  p.group = m.FindGroup("Music");
  auto v = m.Play(SineClip(0.1f), p);
  auto out = RenderSeconds(m, 1.0f);  // ten times the clip
  // A sine with a peak of 0.5 has an RMS of 0.5 / sqrt(2), about 0.3536. Decibels are divided by
  // 20 because they scale amplitude, not power: {0.8, -20} gives 0.3536 * 0.8 * 0.1, about 0.0283.
  double expected = 0.5 / std::sqrt(2.0) * GetParam().volume * std::pow(10.0, GetParam().musicDb / 20.0);
  EXPECT_NEAR(Rms(out), expected, expected * 0.01 + 1e-6);
  EXPECT_TRUE(m.IsActive(v));
}

INSTANTIATE_TEST_SUITE_P(Table, LoopLevel,
                         ::testing::Values(LevelCase{1, 0}, LevelCase{0.5f, 0}, LevelCase{0.25f, 0},
                                           LevelCase{1, -6}, LevelCase{0.8f, -20}, LevelCase{0.5f, 6}));

TEST(Decibels, ConversionsAndFloor) {
  // The pairs follow gain = 10^(db / 20) down to the floor, so halving the amplitude is -6.0206
  // dB. From -80 dB downwards the expected gain is 0.
  struct Case { float db, gain; } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-80, 0}, {-120, 0}, {6.0206f, 2}};
  for (auto c : cases) EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-4) << c.db;
  EXPECT_FLOAT_EQ(AudioMixer::GainToDb(0), -80);
  // The plain formula would give -120 dB here, so this checks the floor for a gain that is small
  // but not zero.
  EXPECT_FLOAT_EQ(AudioMixer::GainToDb(1e-6f), -80);
  EXPECT_NEAR(AudioMixer::GainToDb(0.5f), -6.0206f, 1e-3);
}

TEST(Decibels, UnknownParameterIsRefused) {
  AudioMixer m(kRate);
  // Preset to a value no parameter holds, to show that a refused GetFloat leaves its output
  // untouched.
  float db = 3;
  EXPECT_FALSE(m.SetFloat("Nope", -10));
  EXPECT_FALSE(m.GetFloat("Nope", db));
  EXPECT_EQ(db, 3);
  // No AddGroup comes before this: the last check expects the group "Music" to exist through the
  // exposed parameter alone.
  m.ExposeParameter("MusicVolume", "Music");
  EXPECT_TRUE(m.SetFloat("MusicVolume", -200));  // clamped to silence
  EXPECT_TRUE(m.GetFloat("MusicVolume", db));
  EXPECT_EQ(db, -80);
  EXPECT_EQ(m.FindMatchingGroups("Music"), std::vector<std::string>{"Music"});
}

class Fade : public ::testing::TestWithParam<float> {};

// A one-second fade written frame by frame as decibels, the way a tween drives the parameter.
TEST_P(Fade, LandsOnTargetGain) {
  const float target = GetParam();
  AudioMixer m(kRate);
  m.ExposeParameter("MusicVolume", "Music");
  VoiceParams p;
  p.loop = true;
  p.group = m.FindGroup("Music");
  m.Play(SineClip(0.1f), p);
  float db = 0;
  ASSERT_TRUE(m.GetFloat("MusicVolume", db));
  // The fade is linear in gain, not in decibels, so the start is converted first. From a gain of 1
  // to 0.1, frame 30 stands at 0.55, which is written as about -5.2 dB.
  const float from = AudioMixer::DbToGain(db);
  for (int f = 1; f <= 60; ++f) {
    m.SetFloat("MusicVolume", AudioMixer::GainToDb(from + (target - from) * f / 60.f));
    // Rendering between the writes makes the mixer take up each step in turn. Without it only the
    // last value would ever be heard.
    RenderSeconds(m, 1.f / 60);
  }
  ASSERT_TRUE(m.GetFloat("MusicVolume", db));
  EXPECT_NEAR(AudioMixer::DbToGain(db), target, 1e-4);
  auto out = RenderSeconds(m, 0.2f);
  double expected = 0.5 / std::sqrt(2.0) * target;
  EXPECT_NEAR(Rms(out), expected, expected * 0.01 + 1e-9);
  // A fade to zero must end in exact silence: GainToDb(0) is -80, and that has to come back as a
  // gain of 0, not as a very quiet sine.
  if (target == 0) {
    for (float s : out) ASSERT_EQ(s, 0.f);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, Fade, ::testing::Values(0.5f, 0.1f, 1.0f, 0.0f));

class Pitch : public ::testing::TestWithParam<float> {};

TEST_P(Pitch, ChangesDuration) {
  AudioMixer m(kRate);
  VoiceParams p;
  p.pitch = GetParam();
  auto v = m.Play(SineClip(0.5f), p);
  int frames = 0;
  // Render writes interleaved stereo, so 480 frames need 960 floats.
  std::vector<float> buf(2 * 480);
  // The limit of four seconds ends the test if the voice never does. The longest case, pitch 0.5,
  // should take one second.
  while (m.IsActive(v) && frames < kRate * 4) {
    m.Render(buf.data(), 480);
    frames += 480;
  }
  // Pitch divides the duration: 0.5 s at pitch 2 lasts 0.25 s. The end is noticed only after a
  // whole block, so the count can run over by up to 480 frames, which is 10 ms at 48 kHz.
  EXPECT_NEAR(frames / double(kRate), 0.5 / GetParam(), 0.011);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Pitch, ::testing::Values(0.5f, 1.0f, 2.0f, 1.5f));

TEST(Voices, DelayedVoiceWaitsThenPlays) {
  AudioMixer m(kRate);
  auto v = m.Play(SineClip(0.2f), VoiceParams{}, 0.25);
  auto first = RenderSeconds(m, 0.25f);
  EXPECT_EQ(Rms(first), 0);
  EXPECT_TRUE(m.IsActive(v));
  // The measured 0.1 s lies wholly inside the 0.2 s clip, so no trailing silence lowers the RMS.
  auto second = RenderSeconds(m, 0.1f);
  EXPECT_NEAR(Rms(second), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(Voices, NonLoopingVoiceEndsAndStopRemovesAVoice) {
  AudioMixer m(kRate);
  auto a = m.Play(SineClip(0.1f), VoiceParams{});
  VoiceParams looping;
  looping.loop = true;
  auto b = m.Play(SineClip(0.1f), looping);
  RenderSeconds(m, 0.3f);
  EXPECT_FALSE(m.IsActive(a));
  EXPECT_TRUE(m.IsActive(b));
  m.Stop(b);
  // Checked before any further render: Stop takes effect at once, and the voice that ran out by
  // itself is no longer counted either.
  EXPECT_EQ(m.activeVoices(), 0);
  EXPECT_EQ(Rms(RenderSeconds(m, 0.1f)), 0);
}

// Without a device the loop only moves the voices on (Skip) and mixes when asked (MixSkipped): the same
// positions, ends and samples as mixing every frame, for each way a voice moves through its clip.
struct SkipCase {
  const char* name;
  float pitch;
  bool loop;
  double delaySeconds;
  double startSeconds;
  int clipRate;  // another rate than the mixer's steps through the clip proportionally
};
class SkipMatchesRender : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipMatchesRender, SamePositionsEndsAndSamples) {
  const SkipCase c = GetParam();
  // Both mixers get the same calls in the same order, so any difference comes from Skip and
  // MixSkipped against Render.
  AudioMixer rendered(kRate), skipped(kRate);
  const int n = 2000;  // short, so that the frames below cross its end and loop several times
  std::vector<float> s(static_cast<std::size_t>(n) * 2);
  // On a ramp each frame has its own value, so a position that is off by a single frame shows up
  // in the samples.
  for (int i = 0; i < n; ++i) s[2 * i] = s[2 * i + 1] = static_cast<float>(i) / n;
  auto clip = std::make_shared<AudioClip>("ramp", std::move(s), c.clipRate);
  VoiceParams p;
  p.pitch = c.pitch;
  p.loop = c.loop;
  p.volume = 0.5f;
  auto a = rendered.Play(clip, p, c.delaySeconds, c.startSeconds);
  auto b = skipped.Play(clip, p, c.delaySeconds, c.startSeconds);
  std::vector<float> out, mixed;
  for (int frame = 0; frame < 12; ++frame) {
    // The lengths repeat as 700, 737 and 774. At normal speed the 2000 frames run out in the third
    // buffer, since 700 + 737 + 774 = 2211.
    const int frames = 700 + 37 * (frame % 3);  // frames of 1/60 s are not all the same length
    // In the "Once" case the voice has already ended by now, so both mixers must also agree on
    // SetParams for a finished voice.
    if (frame == 5) {  // a volume change ramps over the next buffer in both
      p.volume = 1;
      rendered.SetParams(a, p);
      skipped.SetParams(b, p);
    }
    out.assign(static_cast<std::size_t>(frames) * 2, 0.f);
    rendered.Render(out.data(), frames);
    skipped.Skip(frames);
    // MixSkipped is given no length. Comparing the vectors compares their sizes too, so it must
    // yield exactly the frames of the Skip just before it.
    skipped.MixSkipped(mixed);
    ASSERT_EQ(rendered.IsActive(a), skipped.IsActive(b)) << "frame " << frame;
    // Positions and samples are compared without a tolerance, so both paths have to round in the
    // same way.
    ASSERT_EQ(rendered.Position(a), skipped.Position(b)) << "frame " << frame;
    ASSERT_EQ(out, mixed) << "frame " << frame;
  }
  EXPECT_EQ(rendered.renderedFrames(), skipped.renderedFrames());
}

// The lambda makes each name part of the test's name, so the names must be unique and hold only
// ASCII letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, SkipMatchesRender,
                         ::testing::Values(SkipCase{"Once", 1, false, 0, 0, kRate},
                                           SkipCase{"Looping", 1, true, 0, 0, kRate},
                                           SkipCase{"LoopingFromTheMiddle", 1, true, 0, 0.02, kRate},
                                           SkipCase{"Delayed", 1, false, 0.03, 0, kRate},
                                           SkipCase{"DelayedLooping", 1, true, 0.01, 0, kRate},
                                           SkipCase{"Faster", 1.5f, true, 0, 0, kRate},
                                           SkipCase{"SlowerOnce", 0.75f, false, 0, 0, kRate},
                                           SkipCase{"OtherRate", 1, true, 0, 0, 44100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng::testing
