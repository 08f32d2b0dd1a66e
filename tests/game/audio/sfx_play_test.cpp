// Playing sounds: routing of the category operations, the variant choice, one-shot, delayed and
// looping plays and the clean-up of their sources.
#include <functional>
#include <set>

#include "sfx_fixture.h"

namespace sfxtest {
namespace {

using beehive::SFXManager;
using namespace beehive;

// One row per sound category: the array the operation must read, a call with one fixed enumeration
// value, and the index that value must lead to.
struct Route {
  const char* name;
  SFXManager::Lists SFXManager::*lists;
  std::function<void(SFXManager&)> play;
  int index;
  const char* soundId;  // nullptr when the operation logs no sound id
};

// The table is built once, on the first call, and handed out by reference. The lambdas capture
// nothing and receive the manager as an argument, so the rows stay usable across tests that each
// have their own manager.
const std::vector<Route>& Routes() {
  static const std::vector<Route> routes = {
      {"General", &SFXManager::generalSFXsoundList, [](SFXManager& m) { m.PlayGeneralSFX(GeneralSFX::SecondaryClick); }, 1, nullptr},
      {"Hero", &SFXManager::heroSFXsoundList, [](SFXManager& m) { m.PlayHeroSFX(HeroSFX::Nope); }, 4, nullptr},
      {"Environment", &SFXManager::environmentSFXsoundList, [](SFXManager& m) { m.PlayEnvironmentSFX(EnvironmentSFX::WaterSplash); }, 2, nullptr},
      {"Roved", &SFXManager::rovedSFXsoundList, [](SFXManager& m) { m.PlayRovedSFX(RovedSFX::PuzzleSolved); }, 2, nullptr},
      {"BlueHand", &SFXManager::blueHandSFXsoundList, [](SFXManager& m) { m.PlayBlueHandSFX(BlueHandSFX::Grab); }, 1, nullptr},
      {"Vezuviza", &SFXManager::vezuvizaSFXsoundList, [](SFXManager& m) { m.PlayVezuvizaSFX(VezuvizaSFX::HeroHit); }, 2, nullptr},
      {"DeRuruzu", &SFXManager::deRuruzuSFXsoundList, [](SFXManager& m) { m.PlayDeRuruzuSFX(DeRuruzuSFX::Interact); }, 1, nullptr},
      {"MiscBees", &SFXManager::miscBeesSFXsoundList, [](SFXManager& m) { m.PlayMiscBeesSFX(MiscBeesSFX::ShyEyesSigh); }, 4, nullptr},
      {"BeehiveProps", &SFXManager::beehivePropsSFXsoundList, [](SFXManager& m) { m.PlayBeehivePropsSFX(BeehivePropsSFX::PillarBridgeDeactivating); }, 2, "PillarBridgeDeactivating"},
      {"HiveMini", &SFXManager::beehiveHiveMiniSFXsoundList, [](SFXManager& m) { m.PlayBeehiveHiveMiniSFX(BeehiveHiveMiniSFX::HiveMiniDown); }, 1, "HiveMiniDown"},
      {"Bricks", &SFXManager::beehiveBricksSFXsoundList, [](SFXManager& m) { m.PlayBeehiveBricksSFX(BeehiveBricksSFX::BrickInPlace); }, 2, "BrickInPlace"},
      {"HiveCell", &SFXManager::beehiveHiveCellSFXsoundList, [](SFXManager& m) { m.PlayBeehiveHiveCellSFX(BeehiveHiveCellSFX::HiveCellGrowling); }, 3, "HiveCellGrowling"},
      {"ConveyorJar", &SFXManager::beehiveConveyorJarSFXsoundList, [](SFXManager& m) { m.PlayBeehiveConveyorJarSFX(BeehiveConveyorJarSFX::HoneyDropsInJar); }, 1, "HoneyDropsInJar"},
      {"Mech", &SFXManager::mechSFXsoundList, [](SFXManager& m) { m.PlayMechSFX(MechSFX::ElevatorSwitchHit); }, 10, "ElevatorSwitchHit"},
      {"PuzzleActions", &SFXManager::puzzleActionsSFXsoundList, [](SFXManager& m) { m.PlayPuzzleActionsSFX(PuzzleActionsSFX::PuzzleLevelFinished); }, 4, nullptr},
      {"Misc", &SFXManager::miscSFXsoundList, [](SFXManager& m) { m.PlayMiscSFX(MiscSFX::Portal); }, 7, nullptr},
      {"UI", &SFXManager::uiSFXsoundList, [](SFXManager& m) { m.PlayUISFX(UI_SFX::MenuSettingsOpen); }, 10, nullptr},
  };
  return routes;
}

TEST_F(SfxTest, EachCategoryOperationPlaysFromItsOwnArray) {
  // A category added to the manager without a row here fails at once instead of going untested.
  ASSERT_EQ(Routes().size(), SFXManager::Categories().size());
  // Every array holds lists whose clips name the array and the index; only the played one may sound.
  for (const Route& r : Routes())
    for (int i = 0; i < 11; ++i) {
      // Eleven lists cover the highest index in the table, 10, used by Mech and UI. A name such as
      // Mech_10 shows both the array and the position, so a wrong array and a wrong index are told
      // apart.
      const std::string clip = std::string(r.name) + "_" + std::to_string(i);
      Clip(clip);
      (sfx->*(r.lists)).push_back(List({clip}));
    }
  for (const Route& r : Routes()) {
    SCOPED_TRACE(r.name);
    // A fresh capture for each row keeps an earlier row's sound id message out of the check that
    // this row logs none.
    eng::log::Capture log;
    // Sources pile up because no frame is stepped, so the test counts the increase and not the
    // total.
    std::size_t before = Sources().size();
    r.play(*sfx);
    ASSERT_EQ(Sources().size(), before + 1);
    const std::string clip = std::string(r.name) + "_" + std::to_string(r.index);
    EXPECT_EQ(Newest()->clipName, clip);
    EXPECT_TRUE(log.Contains("Playing clip '" + clip + "' immediately."));
    if (r.soundId) EXPECT_TRUE(log.Contains(std::string("sound id: ") + r.soundId));
    else EXPECT_FALSE(log.Contains("sound id:"));
    // The UI array is the only one routed to the UI mixer group; the other rows must use SFX.
    EXPECT_EQ(Newest()->outputAudioMixerGroup, r.lists == &SFXManager::uiSFXsoundList ? "UI" : "SFX");
  }
}

TEST_F(SfxTest, CategoryTableMatchesTheEnumerations) {
  std::set<std::string> fields;
  // The set drops duplicates, so a size of 17 proves that the field names are distinct as well as
  // complete.
  for (const auto& c : SFXManager::Categories()) fields.insert(c.field);
  EXPECT_EQ(fields.size(), 17u);
  // Positions 13 and 16 are fixed here, so reordering the category table breaks this test even
  // when its contents are right.
  EXPECT_EQ(SFXManager::Categories()[13].values, eng::EnumNames<MechSFX>::Names().size());
  EXPECT_EQ(SFXManager::Categories()[13].values, 11u);
  EXPECT_EQ(SFXManager::Categories()[16].values, 11u);
  EXPECT_STREQ(SFXManager::Categories()[16].field, "uiSFXsoundList");
}

// Gives one sound four clips to choose from, so that the effect of the random seed can be seen in
// the clip names.
class VariantTest : public SfxTest {
 protected:
  void SetUp() override {
    SfxTest::SetUp();
    for (const char* c : {"v0", "v1", "v2", "v3"}) Clip(c);
    // Jump has index 1, so the first list only fills position 0 and its clip x is never played or
    // created.
    sfx->heroSFXsoundList = {List({"x"}), List({"v0", "v1", "v2", "v3"})};
  }
  // Plays the sound n times without stepping a frame and records the clip of the newest source
  // after each call, giving the sequence of choices in order.
  std::vector<std::string> Picks(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      sfx->PlayHeroSFX(HeroSFX::Jump);
      out.push_back(Newest()->clipName);
    }
    return out;
  }
};

TEST_F(VariantTest, TheSameSeedRepeatsTheChoiceAndOtherSeedsDiffer) {
  sfx->SetRandomSeed(7);
  auto first = Picks(24);
  // Setting the same seed again must restart the sequence from its beginning, not continue after
  // the first 24 draws.
  sfx->SetRandomSeed(7);
  EXPECT_EQ(Picks(24), first);
  sfx->SetRandomSeed(8);
  EXPECT_NE(Picks(24), first);
  std::set<std::string> seen(first.begin(), first.end());
  // With a fixed seed the 24 draws are the same on each run, so asking for all four variants does
  // not make the test flaky.
  EXPECT_EQ(seen, (std::set<std::string>{"v0", "v1", "v2", "v3"}));
}

TEST_F(VariantTest, TheSeedFieldSeedsAManagerWhenItIsCreated) {
  const char* lists = R"("heroSFXsoundList": [{"name": "Move", "sounds": ["v0"]},
                                              {"name": "Jump", "sounds": ["v0", "v1", "v2", "v3"]}])";
  const std::string scene = std::string(R"({"objects": [
    {"name": "A", "behaviours": [{"type": "SFXManager", "randomSeed": 42, )") + lists + R"(}]},
    {"name": "B", "behaviours": [{"type": "SFXManager", "randomSeed": 42, )" + lists + R"(}]},
    {"name": "C", "behaviours": [{"type": "SFXManager", "randomSeed": 43, )" + lists + R"(}]}]})";
  eng::LoadReport report;
  world.LoadSceneFromText("Seeds", scene, eng::LoadSceneMode::Additive, &report);
  ASSERT_TRUE(report.errors.empty()) << report.errors.front();
  auto picks = [&](const char* name) {
    eng::Object* o = world.FindObject(name);
    std::vector<std::string> out;
    for (int i = 0; i < 16; ++i) {
      o->GetBehaviour<SFXManager>()->PlayHeroSFX(HeroSFX::Jump);
      out.push_back(o->GetBehaviours<eng::AudioSource>().back()->clipName);
    }
    return out;
  };
  // A makes its 16 draws before B starts, yet B must produce the same sequence. This holds only if
  // each manager owns its generator; a shared one would have moved on.
  auto a = picks("A");
  EXPECT_EQ(picks("B"), a);
  EXPECT_NE(picks("C"), a);
}

TEST_F(SfxTest, AnImmediateOneShotIsHeardAtVolumeSquaredAndGoesAfterItsLength) {
  Clip("shot", 0.5f);
  sfx->mechSFXsoundList = {List({"shot"})};
  eng::log::Capture log;
  // At pitch 1.25 the 0.5 s clip lasts 0.5 / 1.25 = 0.4 s, and volume 0.5 is heard as 0.25.
  sfx->PlayMechSFX(MechSFX::RotatorActivates, 0.5f, 1.25f);
  ASSERT_EQ(Sources().size(), 1u);
  EXPECT_FLOAT_EQ(Newest()->pitch, 1.25f);
  EXPECT_FALSE(Newest()->loop);
  EXPECT_TRUE(log.Contains("Playing clip 'shot' immediately."));
  EXPECT_TRUE(log.Contains("sound id: RotatorActivates"));
  Frames(2);
  EXPECT_NEAR(MixRms(), kSineRms * 0.25, 0.002);
  // The map of active sources is for loops; a one-shot leaves no entry even while it is heard.
  EXPECT_TRUE(sfx->activeSFXAudioSources.empty());
  // 22 frames in all, just short of the 0.4 s play, so the source must still exist. After 36
  // frames it must be gone.
  Frames(20);  // 0.37 s
  EXPECT_EQ(Sources().size(), 1u);
  Frames(14);  // 0.6 s
  EXPECT_TRUE(Sources().empty());
  EXPECT_EQ(MixRms(), 0);
}

TEST_F(SfxTest, ADelayedOneShotStartsLateAndIsHeardToItsEnd) {
  Clip("late", 0.5f);
  sfx->miscSFXsoundList = {List({"late"})};
  eng::log::Capture log;
  // The sound runs from 0.3 s to 0.8 s. The frame counts below add up to 12, 30, 45 and 54, which
  // sample the wait, the middle, the tail and the time after the end.
  sfx->PlayMiscSFX(MiscSFX::ObjectExplode, 0.5f, 1, 0.3f);
  EXPECT_TRUE(log.Contains("Playing clip 'late' after 0.3 seconds delay."));
  Frames(12);  // 0.2 s: still waiting
  EXPECT_EQ(MixRms(), 0);
  // The source is created at the call and not when the delay ends, so it already counts while
  // silent.
  EXPECT_EQ(Sources().size(), 1u);
  Frames(18);  // 0.5 s: playing at the source's volume (not squared)
  EXPECT_NEAR(MixRms(), kSineRms * 0.5, 0.002);
  Frames(15);  // 0.75 s: the tail of the clip still plays
  EXPECT_NEAR(MixRms(), kSineRms * 0.5, 0.002);
  EXPECT_EQ(Sources().size(), 1u);
  Frames(9);  // 0.9 s
  EXPECT_TRUE(Sources().empty());
}

TEST_F(SfxTest, ALowPitchOneShotIsNotCutOff) {
  Clip("slow", 0.3f);
  sfx->miscSFXsoundList = {List({"slow"})};
  // Half pitch stretches 0.3 s to 0.6 s. A clean-up timed by the clip length alone would cut the
  // sound at 0.3 s, before the check at 0.5 s.
  sfx->PlayMiscSFX(MiscSFX::ObjectExplode, 1, 0.5f);
  Frames(30);  // 0.5 s of a 0.6 s play
  EXPECT_GT(MixRms(), 0.1);
  EXPECT_EQ(Sources().size(), 1u);
  Frames(12);
  EXPECT_TRUE(Sources().empty());
}

TEST_F(SfxTest, ALoopKeepsPlayingAndIsKeptByClipName) {
  Clip("hum", 0.25f);
  // Filling all 11 positions puts any MechSFX value in range and leads it to the same clip, so the
  // test needs no particular index.
  sfx->mechSFXsoundList.assign(11, List({"hum"}));
  eng::log::Capture log;
  // The fourth argument asks for a 2 s delay together with looping; the loop has to ignore it and
  // start at once.
  sfx->PlayMechSFX(MechSFX::ElevatorPlatformMove, 0.5f, 1, 2.0f, true);
  EXPECT_TRUE(log.Contains("Looping clip 'hum' started immediately."));
  EXPECT_FALSE(log.Contains("delay"));  // loops are never delayed
  ASSERT_EQ(sfx->activeSFXAudioSources.count("hum"), 1u);
  eng::AudioSource* first = sfx->activeSFXAudioSources["hum"].get();
  EXPECT_TRUE(first->loop);
  // One second is four passes of the 0.25 s clip. Each pass holds 120 whole periods, so the joins
  // do not disturb the level, and the volume counts once here, unlike in an immediate one-shot.
  Frames(60);
  EXPECT_NEAR(MixRms(), kSineRms * 0.5, 0.002);
  EXPECT_EQ(Sources().size(), 1u);

  // A second loop of the same clip replaces the first: one source, one voice.
  sfx->PlayMechSFX(MechSFX::ElevatorPlatformMove, 0.5f, 1, 0, true);
  // The replaced source only disappears at the end of a frame, so the count is taken after
  // stepping. A leftover second voice would also change the level checked below.
  Frames(2);
  EXPECT_EQ(Sources().size(), 1u);
  EXPECT_NE(sfx->activeSFXAudioSources["hum"].get(), nullptr);
  EXPECT_EQ(sfx->activeSFXAudioSources.size(), 1u);
  EXPECT_NEAR(MixRms(), kSineRms * 0.5, 0.002);
}

TEST_F(SfxTest, AOneShotSilencesTheLoopOfItsClipAndALaterLoopStaysStoppable) {
  Clip("gear", 0.5f);
  sfx->mechSFXsoundList.assign(11, List({"gear"}));
  sfx->PlayMechSFX(MechSFX::RotatorRotating, 1, 1, 0, true);
  Frames(2);
  sfx->PlayMechSFX(MechSFX::RotatorRotating);  // one-shot of the same clip
  // Checked before any frame runs: the play call itself must drop the loop's entry, not the later
  // clean-up.
  EXPECT_TRUE(sfx->activeSFXAudioSources.empty());
  Frames(2);
  EXPECT_EQ(Sources().size(), 1u);
  // A new loop started while the one-shot plays survives the one-shot's clean-up.
  sfx->PlayMechSFX(MechSFX::RotatorRotating, 1, 1, 0, true);
  // One second outlasts the 0.5 s one-shot, so its clean-up has run. Both share the name gear, and
  // the clean-up must not take the new loop's entry with it, or the stop call below would find
  // nothing.
  Frames(60);
  EXPECT_EQ(Sources().size(), 1u);
  ASSERT_TRUE(sfx->activeSFXAudioSources.count("gear"));
  eng::log::Capture log;
  sfx->StopMechSFX(MechSFX::RotatorRotating);
  EXPECT_TRUE(log.Contains("Stopped playing clip: gear"));
  Frames(1);
  EXPECT_TRUE(Sources().empty());
  EXPECT_EQ(MixRms(), 0);
}

TEST_F(SfxTest, TheCleanUpRemovesAStaleEntryOfItsClipName) {
  Clip("tick", 0.2f);
  sfx->mechSFXsoundList.assign(11, List({"tick"}));
  sfx->PlayMechSFX(MechSFX::ToggleSwitchClick);
  // An entry whose source has gone (stopped behind the manager's back).
  auto* stray = host->AddBehaviour<eng::AudioSource>();
  // The entry is planted after the play call because playing a clip clears an existing entry of
  // its name. The stray source is never started, which is what sets it apart from the live loop in
  // the previous test.
  sfx->activeSFXAudioSources["tick"] = stray;
  // 20 frames are 0.33 s, past the end of the 0.2 s clip, so the one-shot's clean-up has had its
  // turn.
  Frames(20);
  EXPECT_FALSE(sfx->activeSFXAudioSources.count("tick"));
}

}  // namespace
}  // namespace sfxtest
