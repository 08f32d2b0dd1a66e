// The water body's entry splash and the override that makes it follow the sound setting.
#include "engine/physics/physics_system.h"
#include "game/audio/water_body2d.h"
#include "game/audio/water_sfx_override.h"
#include "game/core/game_events.h"
#include "sfx_fixture.h"

namespace sfxtest {
namespace {

using namespace beehive;

// One row of the splash table: what the scene is built with, what happens before the stone falls,
// and whether the splash must be heard.
struct WaterCase {
  const char* name;
  bool withOverride;
  bool savedSoundOn;
  int raised;  // -1: nothing raised; 0/1: SFXAllowed(false/true) before the stone falls
  bool disableOverrideFirst;
  bool splashHeard;
};

// The water box is 2 high and centred on the origin, so its surface lies at y = 1. The stone
// starts at y = 3 with radius 0.25, which leaves 1.75 units of free fall before the entry. The
// override is listed after the WaterBody2D it acts on.
std::string Scene(const WaterCase& c) {
  std::string water = R"({"type": "BoxCollider2D", "size": [6, 2], "isTrigger": true}, {"type": "WaterBody2D"})";
  if (c.withOverride) water += R"(, {"type": "WaterSFXOverride"})";
  return std::string(R"({"objects": [
    {"name": "GM", "behaviours": [{"type": "GameManager", "enabled": false},
                                  {"type": "GameSettingsSaveLoadManager", "isSoundOn": )") +
         (c.savedSoundOn ? "true" : "false") + R"(}]},
    {"name": "Water", "position": [0, 0], "behaviours": [)" + water + R"(]},
    {"name": "Stone", "position": [0, 3], "behaviours": [{"type": "Rigidbody2D", "bodyType": "Dynamic"},
                                                        {"type": "CircleCollider2D", "radius": 0.25}]}]})";
}

TEST(WaterSfxTest, TheEntrySplashFollowsTheSoundSetting) {
  // The rows separate the two sources of the setting: the saved value counts when nothing is
  // raised, and a later event overrides it in either direction. In the last row the override is
  // disabled before "off" is raised, so the saved "on" still holds and the splash is heard.
  const std::vector<WaterCase> cases = {
      {"plain water splashes", false, false, -1, false, true},
      {"saved setting off", true, false, -1, false, false},
      {"saved setting on", true, true, -1, false, true},
      {"switched off after enabling", true, true, 0, false, false},
      {"switched on after enabling", true, false, 1, false, true},
      {"a disabled override no longer listens", true, true, 0, true, true},
  };
  for (const WaterCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::World world;
    eng::PhysicsSystem::Ensure(world);
    auto* audio = world.AddSystem<eng::AudioSystem>(eng::AudioOutput::Offline);
    // The clip must be in the bank before the stone reaches the water. A plain sine has a known
    // RMS, so the loudness of the mix can be compared with a number.
    audio->clips().Put(Sine("EnvironmentSFX_WaterSplash", 0.3f));
    eng::LoadReport report;
    world.LoadSceneFromText("Pond", Scene(c), eng::LoadSceneMode::Single, &report);
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    eng::Object* waterObject = world.FindObject("Water");
    auto* water = waterObject->GetBehaviour<WaterBody2D>();
    // Disabling has to precede the event below; the other way round the override would already
    // have passed the change on to the water.
    if (c.disableOverrideFirst) waterObject->GetBehaviour<WaterSFXOverride>()->SetEnabled(false);
    if (c.raised >= 0) GameEvents::current()->SFXAllowed(c.raised == 1);

    double loudest = 0;
    // The splash clip lasts only 0.3 s of the run, so the loudest mix of all ninety steps is kept
    // rather than the last one.
    for (int i = 0; i < 90; ++i) {
      world.Step(world.time.fixedDeltaTime);
      loudest = std::max(loudest, Rms(audio->lastOfflineMix()));
    }
    EXPECT_LT(world.FindObject("Stone")->position().y, 1.0f);  // it did fall into the water
    // The counter and the mix are checked separately: one shows that the water asked for exactly
    // one splash, the other that it really reached the output, or that the output stayed
    // completely silent.
    EXPECT_EQ(water->splashesPlayed(), c.splashHeard ? 1 : 0);
    if (c.splashHeard) EXPECT_NEAR(loudest, kSineRms, 0.01);
    else EXPECT_EQ(loudest, 0);
  }
}

TEST(WaterSfxTest, TheOverrideListensOnceWhileEnabledAndNotWhileDisabled) {
  eng::World world;
  eng::Object* o = world.CreateObject("Pond");
  auto* water = o->AddBehaviour<WaterBody2D>();
  auto* override_ = o->AddBehaviour<WaterSFXOverride>();
  GameEvents* hub = GameEvents::current();
  // The second round starts from the override enabled again at the end of the first. A count of 1
  // there shows that enabling subscribes once and that disabling had removed the old subscription.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(hub->onSFXAllowed.Count(), 1u) << "round " << round;
    hub->SFXAllowed(false);
    EXPECT_FALSE(water->isEntrySplashSoundOn);
    override_->SetEnabled(false);
    EXPECT_EQ(hub->onSFXAllowed.Count(), 0u);
    // Raised while nobody listens: the flag must keep the false from the event before, which shows
    // that the disabled override is really cut off.
    hub->SFXAllowed(true);
    EXPECT_FALSE(water->isEntrySplashSoundOn) << "a disabled override changed the water";
    override_->SetEnabled(true);
  }
}

TEST(WaterSfxTest, TheOverrideWithoutAWaterBodyDoesNothingAndWaterWithoutATriggerWarns) {
  eng::World world;
  eng::log::Capture log;
  eng::Object* o = world.CreateObject("Puddle");
  auto* override_ = o->AddBehaviour<WaterSFXOverride>();
  // No water body exists yet, so this call must pass without effect. The water added next still
  // starts with its sound on.
  override_->UpdateSoundData(false);
  auto* water = o->AddBehaviour<WaterBody2D>();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "WaterBody2D on 'Puddle': no trigger collider"));
  EXPECT_TRUE(water->isEntrySplashSoundOn);
  // The same call now reaches the water, although the water was added after the override: the
  // override does not depend on having found it when it was created.
  override_->UpdateSoundData(false);
  EXPECT_FALSE(water->isEntrySplashSoundOn);
}

}  // namespace
}  // namespace sfxtest
