// Clip look-up by name, the generated clips for every sound and music name, and bad files.
#include <cmath>

#include "audio_fixture.h"
#include "engine/audio/clip_library.h"
#include "engine/log/log.h"

namespace eng::testing {
namespace {

// Built on first use and returned by reference, so clips found by one test can be served to the
// next from the same library.
ClipLibrary& Library() {
  static ClipLibrary* lib = [] {
    auto* l = new ClipLibrary(kRate);  // shared by the cases, kept for the run
    l->SetSearchDirs(ClipLibrary::DefaultDirs(BEEHIVE_CONTENT_DIR "/audio"));
    return l;
  }();
  return *lib;
}

// Every category and value the game's sound lists are indexed by, and every music track.
const char* const kSoundNames[] = {
    "GeneralSFX_PrimaryClick", "GeneralSFX_SecondaryClick", "HeroSFX_Move", "HeroSFX_Jump", "HeroSFX_Push",
    "HeroSFX_Surprised", "HeroSFX_Nope", "EnvironmentSFX_Leaves", "EnvironmentSFX_Pebbles",
    "EnvironmentSFX_WaterSplash", "EnvironmentSFX_HoneyDripping", "RovedSFX_Poke", "RovedSFX_Fly",
    "RovedSFX_PuzzleSolved", "BlueHandSFX_Appear", "BlueHandSFX_Grab", "VezuvizaSFX_Walk", "VezuvizaSFX_BeeBallHit",
    "VezuvizaSFX_HeroHit", "DeRuruzuSFX_Fly", "DeRuruzuSFX_Interact", "MiscBeesSFX_BeeBallFly",
    "MiscBeesSFX_BeeBallHitSwitchActivator", "MiscBeesSFX_BeeBallHitGround", "MiscBeesSFX_BeeBallExplode",
    "MiscBeesSFX_ShyEyesSigh", "BeehivePropsSFX_DragHoneyBlobs", "BeehivePropsSFX_PillarBridgeActivating",
    "BeehivePropsSFX_PillarBridgeDeactivating", "BeehiveHiveMiniSFX_HiveMiniUp", "BeehiveHiveMiniSFX_HiveMiniDown",
    "BeehiveHiveMiniSFX_HiveMiniMaxHeight", "BeehiveBricksSFX_BrickDrag", "BeehiveBricksSFX_BrickDrop",
    "BeehiveBricksSFX_BrickInPlace", "BeehiveHiveCellSFX_HiveCellOpening", "BeehiveHiveCellSFX_HiveCellClosing",
    "BeehiveHiveCellSFX_HiveCellSliding", "BeehiveHiveCellSFX_HiveCellGrowling", "BeehiveConveyorJarSFX_HoneyJarDrops",
    "BeehiveConveyorJarSFX_HoneyDropsInJar", "BeehiveConveyorJarSFX_HoneyJarLidClose", "PuzzleActionsSFX_PuzzleItemPops",
    "PuzzleActionsSFX_PuzzleItemInSlot", "PuzzleActionsSFX_PuzzleItemInSlotSwitch", "PuzzleActionsSFX_PuzzleSolved",
    "PuzzleActionsSFX_PuzzleLevelFinished", "MechSFX_RotatorActivates", "MechSFX_RotatorAvalableForRotation",
    "MechSFX_RotatorRotating", "MechSFX_RotatorShaking", "MechSFX_GateGoesUp", "MechSFX_GateGoesDown",
    "MechSFX_ToggleSwitchClick", "MechSFX_ToggleSwitchSlotActivated", "MechSFX_ElevatorPlatformMove",
    "MechSFX_ElevatorPlatformArrived", "MechSFX_ElevatorSwitchHit", "MiscSFX_ObjectExplode", "MiscSFX_JarBreak",
    "MiscSFX_CheckPoint", "MiscSFX_InteractivePlant", "MiscSFX_InteractiveJar", "MiscSFX_InteractiveDorur",
    "MiscSFX_InteractiveCreature", "MiscSFX_Portal", "UI_SFX_Button", "UI_SFX_ButtonClose", "UI_SFX_ButtonBack",
    "UI_SFX_PopupAchievementOpen", "UI_SFX_PopupOpen", "UI_SFX_PopupClose", "UI_SFX_Toggle", "UI_SFX_MenuItemAppear",
    "UI_SFX_MenuItemDisappear", "UI_SFX_MenuItemSelect", "UI_SFX_MenuSettingsOpen"};
const char* const kMusicNames[] = {"Music_Intro", "Music_Chapters", "Music_BeehiveBeginning",
                                   "Music_BeehiveShaftConveyor", "Music_BeehiveSublevel"};

// Makes one test per name, so a sound without a clip fails alone and the others still run.
class EverySound : public ::testing::TestWithParam<const char*> {};

TEST_P(EverySound, HasAnAudibleClip) {
  ClipPtr c = Library().Find(GetParam());
  // Ends this name's test when there is no clip, as the checks below dereference it.
  ASSERT_NE(c, nullptr) << GetParam();
  EXPECT_GT(c->length(), 0.01f);
  EXPECT_LT(c->length(), 5.f);
  // Rejects a clip that exists but is silent or nearly so.
  EXPECT_GT(Rms(c->samples()), 0.01);
}
// The generated test names carry an index and not the sound's name, hence GetParam() in the
// failure message.
INSTANTIATE_TEST_SUITE_P(Names, EverySound, ::testing::ValuesIn(kSoundNames));

// A suite apart from the sounds because music has other limits: 20 to 40 s where a sound must stay
// under 5 s.
class EveryMusic : public ::testing::TestWithParam<const char*> {};

// Seamless: the step from the last frame back to the first is no larger than steps inside the loop.
TEST_P(EveryMusic, IsASeamlessLoopOfTwentyToFortySeconds) {
  ClipPtr c = Library().Find(GetParam());
  ASSERT_NE(c, nullptr) << GetParam();
  EXPECT_GE(c->length(), 20.f);
  EXPECT_LE(c->length(), 40.f);
  const auto& s = c->samples();
  float maxStep = 0;
  // Samples are interleaved left and right, so the previous value of the same channel lies two
  // back, and the loop starts at 2.
  for (std::size_t i = 2; i < s.size(); ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 2]));
  // The last frame's left sample is at size - 2 and its right at size - 1; the worse channel
  // counts.
  float seam = std::max(std::fabs(s[0] - s[s.size() - 2]), std::fabs(s[1] - s[s.size() - 1]));
  // Stricter than the steps inside the loop: with a largest step of 0.1, the seam may be 0.05 at
  // most.
  EXPECT_LE(seam, maxStep * 0.5f);
  EXPECT_GT(Rms(s), 0.03);
}
INSTANTIATE_TEST_SUITE_P(Names, EveryMusic, ::testing::ValuesIn(kMusicNames));

TEST(MusicLoops, AreDistinct) {
  // Five tracks give ten pairs, each compared once.
  for (std::size_t a = 0; a < std::size(kMusicNames); ++a)
    for (std::size_t b = a + 1; b < std::size(kMusicNames); ++b) {
      ClipPtr x = Library().Find(kMusicNames[a]), y = Library().Find(kMusicNames[b]);
      ASSERT_TRUE(x && y);
      // Tracks may differ in length, so only the span that both cover is compared.
      std::size_t n = std::min(x->samples().size(), y->samples().size());
      std::vector<float> diff(n);
      for (std::size_t i = 0; i < n; ++i) diff[i] = x->samples()[i] - y->samples()[i];
      // Two names that lead to the same samples would give a difference of 0 and fail here.
      EXPECT_GT(Rms(diff), 0.02) << kMusicNames[a] << " vs " << kMusicNames[b];
    }
}

TEST(ClipFiles, BrokenAndMissingFilesAreLoggedByName) {
  // Set up before the first look-up so that every message below is counted.
  log::Capture cap;
  // A library of its own starts without remembered misses and leaves the shared one's search
  // folders alone.
  ClipLibrary lib(kRate);
  lib.SetSearchDirs({BEEHIVE_TEST_DATA "/audio"});
  EXPECT_EQ(lib.Find("broken"), nullptr);
  // A file that exists but cannot be read is an error, while a name with no file is only a
  // warning.
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "broken.wav"));
  EXPECT_EQ(lib.Find("absent"), nullptr);
  EXPECT_EQ(lib.Find("absent"), nullptr);  // remembered: one warning only
  // A count of 1 covers both look-ups of "absent" and also shows that the broken file added no
  // warning.
  EXPECT_EQ(cap.CountOf(LogLevel::Warning), 1u);
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "'absent'"));
}

TEST(ClipFiles, ConversionKeepsDurationAndMakesStereo) {
  std::vector<float> mono(22050, 0.25f);  // one second at 22.05 kHz
  auto stereo = ConvertToStereo(mono, 1, 22050, kRate);
  // One second must stay one second: 22050 mono samples become about 48000 stereo frames, give or
  // take 480. Dividing by 2 turns samples into frames.
  EXPECT_NEAR(stereo.size() / 2.0, kRate, kRate * 0.01);
  // A constant input must keep its level; the middle is read because resampling may disturb the
  // ends.
  EXPECT_NEAR(stereo[stereo.size() / 2], 0.25f, 0.01f);
}

}  // namespace
}  // namespace eng::testing
