// Stopping, pausing and resuming loops by clip name; invalid indices; the sound setting.
#include <functional>

#include "game/core/game_events.h"
#include "sfx_fixture.h"

namespace sfxtest {
namespace {

using namespace beehive;

// A row of the table below. The member pointer picks the array, so one test body serves all four
// kinds of sound.
struct StopCase {
  const char* name;
  SFXManager::Lists SFXManager::*lists;
  // Must be the slot that the enum value inside stop refers to, or the loop started there would
  // not be the one stopped.
  int index;
  std::function<void(SFXManager&)> stop;
};

TEST_F(SfxTest, EachStopOperationStopsWhicheverVariantLoopsInItsArray) {
  const std::vector<StopCase> cases = {
      {"Vezuviza", &SFXManager::vezuvizaSFXsoundList, 0, [](SFXManager& m) { m.StopVezuvizaSFX(VezuvizaSFX::Walk); }},
      {"Props", &SFXManager::beehivePropsSFXsoundList, 1,
       [](SFXManager& m) { m.StopBeehivePropsSFX(BeehivePropsSFX::PillarBridgeActivating); }},
      {"HiveMini", &SFXManager::beehiveHiveMiniSFXsoundList, 2,
       [](SFXManager& m) { m.StopBeehiveHiveMiniSFX(BeehiveHiveMiniSFX::HiveMiniMaxHeight); }},
      {"Mech", &SFXManager::mechSFXsoundList, 8, [](SFXManager& m) { m.StopMechSFX(MechSFX::ElevatorPlatformMove); }},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The names carry the case name, so the variants of one array never match those of another.
    const std::vector<std::string> variants = {std::string(c.name) + "_a", std::string(c.name) + "_b",
                                               std::string(c.name) + "_c"};
    for (const auto& v : variants) Clip(v, 0.25f);
    Clip("other", 0.25f);
    (sfx->*(c.lists)).assign(11, List({"other"}));
    (sfx->*(c.lists))[static_cast<std::size_t>(c.index)] = List(variants);
    // The variant is picked at random, so the round repeats and reads the chosen clip from the
    // map's key instead of assuming one.
    for (int round = 0; round < 4; ++round) {
      sfx->PlayRandomClip(sfx->*(c.lists), c.index, 1, 1, 0, true);
      Frames(1);
      ASSERT_EQ(sfx->activeSFXAudioSources.size(), 1u);
      const std::string playing = sfx->activeSFXAudioSources.begin()->first;
      EXPECT_GT(MixRms(), 0.1);
      // Created after the play, so the exact comparison below covers what the stop writes and
      // nothing else.
      eng::log::Capture log;
      c.stop(*sfx);
      EXPECT_EQ(log.Texts(), std::vector<std::string>{"Stopped playing clip: " + playing});
      // The map entry goes at once; silence and the removal of the source are checked a frame
      // later.
      EXPECT_TRUE(sfx->activeSFXAudioSources.empty());
      Frames(1);
      EXPECT_EQ(MixRms(), 0);
      EXPECT_TRUE(Sources().empty());
    }
  }
}

TEST_F(SfxTest, StoppingWhatDoesNotLoopSaysNothingAndLeavesOtherLoops) {
  Clip("a", 0.25f);
  Clip("b", 0.25f);
  // Eleven slots keep the indices used here in range. Slot 1 is the one that
  // RotatorAvalableForRotation plays.
  sfx->mechSFXsoundList.assign(11, List({"a"}));
  sfx->mechSFXsoundList[1] = List({"b"});
  sfx->PlayMechSFX(MechSFX::RotatorAvalableForRotation, 1, 1, 0, true);  // loops "b"
  eng::log::Capture log;
  sfx->StopMechSFX(MechSFX::RotatorActivates);  // "a" does not loop
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(sfx->activeSFXAudioSources.count("b"), 1u);
  Frames(1);
  // Still audible, so the stop request for "a" did not silence "b".
  EXPECT_GT(MixRms(), 0.1);
}

TEST_F(SfxTest, PauseAndResumeActOnTheLoopOfTheClip) {
  Clip("belt", 0.25f);
  sfx->mechSFXsoundList.assign(11, List({"belt"}));
  sfx->PlayMechSFX(MechSFX::ElevatorPlatformMove, 1, 1, 0, true);
  Frames(3);
  // The raw pointer stays usable through the test because pausing and resuming keep the same
  // source.
  eng::AudioSource* loop = sfx->activeSFXAudioSources["belt"].get();
  ASSERT_NE(loop, nullptr);
  sfx->PauseMechSFX(MechSFX::ElevatorPlatformMove);
  EXPECT_TRUE(loop->isPaused());
  Frames(3);
  EXPECT_EQ(MixRms(), 0);
  // Pause is not a toggle here, unlike the music manager's: a second call must not start the loop
  // again.
  sfx->PauseMechSFX(MechSFX::ElevatorPlatformMove);  // pausing twice keeps it paused
  EXPECT_TRUE(loop->isPaused());
  sfx->ResumeMechSFX(MechSFX::ElevatorPlatformMove);
  EXPECT_FALSE(loop->isPaused());
  Frames(1);
  // The level of one sine. A resume that started a second copy beside the first would raise it.
  EXPECT_NEAR(MixRms(), kSineRms, 0.002);
  sfx->ResumeMechSFX(MechSFX::ElevatorPlatformMove);  // resuming what plays changes nothing
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_EQ(sfx->activeSFXAudioSources.size(), 1u);
}

TEST_F(SfxTest, APausedLoopCanBeStopped) {
  Clip("belt", 0.25f);
  sfx->mechSFXsoundList.assign(11, List({"belt"}));
  sfx->PlayMechSFX(MechSFX::ElevatorPlatformMove, 1, 1, 0, true);
  sfx->PauseMechSFX(MechSFX::ElevatorPlatformMove);
  eng::log::Capture log;
  sfx->StopMechSFX(MechSFX::ElevatorPlatformMove);
  EXPECT_TRUE(log.Contains("Stopped playing clip: belt"));
  // The stop has dropped the loop, so a resume finds nothing to bring back, and the silence must
  // last.
  sfx->ResumeMechSFX(MechSFX::ElevatorPlatformMove);
  Frames(2);
  EXPECT_EQ(MixRms(), 0);
  EXPECT_TRUE(Sources().empty());
}

struct BadIndex {
  const char* name;
  int index;
  bool emptyList;
};

TEST_F(SfxTest, AnInvalidIndexOrEmptyListWarnsForEveryOperationAndPlaysNothing) {
  Clip("c", 0.25f);
  // The lists have three entries, so 0 to 2 are valid and 3 is the first index outside. The last
  // case uses the valid index 1, but with its sounds removed.
  const std::vector<BadIndex> cases = {{"negative", -1, false}, {"one past the end", 3, false},
                                       {"far past the end", 40, false}, {"empty list", 1, true}};
  using Op = std::function<void(SFXManager&, int)>;
  // Five operations against four bad inputs make twenty runs, which must all give the same single
  // warning.
  const std::vector<std::pair<const char*, Op>> ops = {
      {"play", [](SFXManager& m, int i) { m.PlayRandomClip(m.mechSFXsoundList, i, 1, 1, 0, false); }},
      {"loop", [](SFXManager& m, int i) { m.PlayRandomClip(m.mechSFXsoundList, i, 1, 1, 0, true); }},
      {"stop", [](SFXManager& m, int i) { m.StopPlayingClip(m.mechSFXsoundList, i); }},
      {"pause", [](SFXManager& m, int i) { m.PauseClip(m.mechSFXsoundList, i); }},
      {"resume", [](SFXManager& m, int i) { m.ResumeClip(m.mechSFXsoundList, i); }},
  };
  for (const BadIndex& c : cases)
    for (const auto& [opName, op] : ops) {
      SCOPED_TRACE(std::string(c.name) + " / " + opName);
      // Built anew for each run, so a slot emptied in one does not carry over to the next.
      sfx->mechSFXsoundList = {List({"c"}), List({"c"}), List({"c"})};
      if (c.emptyList) sfx->mechSFXsoundList[static_cast<std::size_t>(c.index)].sounds.clear();
      eng::log::Capture log;
      op(*sfx, c.index);
      // Comparing the whole log also catches a second message, such as one from an operation that
      // carries on after the warning.
      EXPECT_EQ(log.Texts(),
                std::vector<std::string>{"Invalid sound index " + std::to_string(c.index) + " or empty sound list."});
      EXPECT_EQ(log.CountOf(eng::LogLevel::Warning), 1u);
      EXPECT_TRUE(Sources().empty());
    }
}

TEST_F(SfxTest, AMissingClipIsNamedWithItsArrayAndIndex) {
  // No clip of this name is registered. The warning must lead back to the array and slot, and
  // GateGoesUp is slot 4.
  sfx->mechSFXsoundList.assign(11, List({"MechSFX_NotThere"}));
  eng::log::Capture log;
  sfx->PlayMechSFX(MechSFX::GateGoesUp);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "mechSFXsoundList[4] names clip 'MechSFX_NotThere'"));
  EXPECT_TRUE(Sources().empty());
}

class SoundSettingTest : public SfxTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the lines after it already use sfx.
    SfxTest::SetUp();
    Clip("buzz", 0.25f);
    sfx->mechSFXsoundList.assign(11, List({"buzz"}));
    Frames(1);  // the manager subscribes on its first frame
  }
};

TEST_F(SoundSettingTest, TheSettingOffRefusesNewPlaysSilently) {
  // The call reaches the manager directly: the flag is checked with no frame in between.
  GameEvents::current()->SFXAllowed(false);
  EXPECT_FALSE(sfx->isSFXAllowed);
  eng::log::Capture log;
  sfx->PlayMechSFX(MechSFX::GateGoesUp);
  sfx->PlayMechSFX(MechSFX::GateGoesUp, 1, 1, 0.5f);
  sfx->PlayMechSFX(MechSFX::GateGoesUp, 1, 1, 0, true);
  // Index 99 is out of range and would normally warn, so the setting must be tested before the
  // index.
  sfx->PlayRandomClip(sfx->mechSFXsoundList, 99, 1, 1, 0, false);  // not even the index warning
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(Sources().empty());
  GameEvents::current()->SFXAllowed(true);
  sfx->PlayMechSFX(MechSFX::GateGoesUp);
  // Exactly one source: the plays refused earlier were dropped, not kept for later.
  EXPECT_EQ(Sources().size(), 1u);
}

TEST_F(SoundSettingTest, TheSettingOffStopsNothingAndStopPauseResumeStillWork) {
  // Started while sound is allowed, since the setting is checked when a play begins and does not
  // touch running loops.
  sfx->PlayMechSFX(MechSFX::ElevatorPlatformMove, 1, 1, 0, true);
  GameEvents::current()->SFXAllowed(false);
  Frames(2);
  EXPECT_GT(MixRms(), 0.1);
  sfx->PauseMechSFX(MechSFX::ElevatorPlatformMove);
  Frames(1);
  EXPECT_EQ(MixRms(), 0);
  sfx->ResumeMechSFX(MechSFX::ElevatorPlatformMove);
  Frames(1);
  EXPECT_GT(MixRms(), 0.1);
  sfx->StopMechSFX(MechSFX::ElevatorPlatformMove);
  Frames(1);
  EXPECT_EQ(MixRms(), 0);
  EXPECT_TRUE(Sources().empty());
}

TEST_F(SoundSettingTest, TheManagerStillHearsTheSettingWhileDisabled) {
  // Disabling the behaviour must not end its subscription, or a change made meanwhile would be
  // lost and the flag would be out of date afterwards.
  sfx->SetEnabled(false);
  GameEvents::current()->SFXAllowed(false);
  EXPECT_FALSE(sfx->isSFXAllowed);
  sfx->SetEnabled(true);
  GameEvents::current()->SFXAllowed(true);
  EXPECT_TRUE(sfx->isSFXAllowed);
}

TEST_F(SoundSettingTest, TheManagerLeavesTheHubWhenDestroyed) {
  GameEvents* hub = GameEvents::current();
  // Other subscribers may share the hub, so the test compares with this count instead of expecting
  // zero at the end.
  const std::size_t subscribed = hub->onSFXAllowed.Count();
  EXPECT_GE(subscribed, 1u);
  world.Destroy(host);
  // The removal is checked after a frame, once the destruction has been carried out.
  Frames(1);
  EXPECT_EQ(hub->onSFXAllowed.Count(), subscribed - 1);
  // If the manager's handler were still subscribed, this call would run it on a destroyed object.
  hub->SFXAllowed(false);  // nothing left to call
}

}  // namespace
}  // namespace sfxtest
