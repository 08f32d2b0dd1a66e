// The interface sound controller and the achievement sound, both reaching the manager through the
// game manager.
#include <functional>

#include "game/audio/achievement_sfx_controller.h"
#include "game/audio/ui_sfx_controller.h"
#include "game/core/flow/game_manager.h"
#include "sfx_fixture.h"

namespace sfxtest {
namespace {

using namespace beehive;

// A game manager that stays idle (disabled, so its start sequence never runs) with the sound manager
// beside it, as in the Systems bundle.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = world.AddSystem<eng::AudioSystem>(eng::AudioOutput::Offline);
    // The clip names encode a list index: ui_0 to ui_10 and pa_0 to pa_4. Load builds lists from
    // the same names, so the two loops must keep the same counts here and there.
    for (int i = 0; i < 11; ++i) audio->clips().Put(Sine("ui_" + std::to_string(i), 0.25f));
    for (int i = 0; i < 5; ++i) audio->clips().Put(Sine("pa_" + std::to_string(i), 0.25f));
  }
  // Splices extra into the objects array straight after the GM object, so a non-empty argument has
  // to begin with a comma. The ASSERT checks return from this helper only; a test carries on after
  // a failed load.
  void Load(const std::string& extra) {
    const std::string scene = R"({"objects": [
      {"name": "GM", "behaviours": [{"type": "GameManager", "enabled": false}, {"type": "SFXManager"}]})" +
                              extra + "]}";
    eng::LoadReport report;
    world.LoadSceneFromText("T", scene, eng::LoadSceneMode::Single, &report);
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    ASSERT_NE(GameManager::instance(), nullptr);
    // The reference is read before any frame has run, so loading the scene must already have
    // connected the game manager to the sound manager, even though the game manager is disabled.
    sfx = GameManager::instance()->sfxManager.get();
    ASSERT_NE(sfx, nullptr);
    // One clip per list leaves the variant choice nothing to vary, so the clip name alone tells
    // which index was played. The lists are filled after loading, so a sound can only be found
    // from the first step onwards.
    for (int i = 0; i < 11; ++i) sfx->uiSFXsoundList.push_back(List({"ui_" + std::to_string(i)}));
    for (int i = 0; i < 5; ++i) sfx->puzzleActionsSFXsoundList.push_back(List({"pa_" + std::to_string(i)}));
  }
  std::vector<eng::AudioSource*> Sources() const { return sfx->object().GetBehaviours<eng::AudioSource>(); }

  eng::World world;
  eng::AudioSystem* audio = nullptr;
  SFXManager* sfx = nullptr;
};

// One row ties an operation to the two fields it must read. Member pointers let a single loop set
// the fields and call the operation on the same controller.
struct UiOp {
  const char* name;
  UI_SFX UISfxController::*sound;
  float UISfxController::*volume;
  void (UISfxController::*play)();
};

TEST_F(ControllerTest, EachInterfaceOperationPlaysItsOwnSoundAtItsOwnVolume) {
  Load(R"(, {"name": "Hud", "behaviours": [{"type": "UISfxController"}]})");
  // The controller looks for its manager during its first frame, not when it is added, so this
  // step has to come before sfxManager is read.
  world.Step(kFrame);
  auto* ui = world.FindObject("Hud")->GetBehaviour<UISfxController>();
  ASSERT_EQ(ui->sfxManager.get(), sfx);
  using C = UISfxController;
  const std::vector<UiOp> ops = {
      {"Button", &C::buttonSfxName, &C::buttonSfxVolume, &C::PlayButtonSFX},
      {"ButtonClose", &C::buttonCloseSfxName, &C::buttonCloseSfxVolume, &C::PlayButtonCloseSFX},
      {"ButtonBack", &C::buttonBackSfxName, &C::buttonBackSfxVolume, &C::PlayButtonBackSFX},
      {"PopupAchievementOpen", &C::popupAchievementOpenSfxName, &C::popupAchievementOpenSfxVolume,
       &C::PlayPopupAchievementOpenSFX},
      {"PopupOpen", &C::popupOpenSfxName, &C::popupOpenSfxVolume, &C::PlayPopupOpenSFX},
      {"PopupClose", &C::popupCloseSfxName, &C::popupCloseSfxVolume, &C::PlayPopupCloseSFX},
      {"Toggle", &C::toggleSfxName, &C::toggleSfxVolume, &C::PlayToggleSFX},
      {"MenuItemAppear", &C::menuItemAppearSfxName, &C::menuItemAppearSfxVolume, &C::PlayMenuItemAppearSFX},
      {"MenuItemDisappear", &C::menuItemDisappearSfxName, &C::menuItemDisappearSfxVolume,
       &C::PlayMenuItemDisappearSFX},
      {"MenuItemSelect", &C::menuItemSelectSfxName, &C::menuItemSelectSfxVolume, &C::PlayMenuItemSelectSFX},
      {"MenuSettingsOpen", &C::menuSettingsOpenSfxName, &C::menuSettingsOpenSfxVolume, &C::PlayMenuSettingsOpenSFX},
  };
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const UiOp& op = ops[i];
    SCOPED_TRACE(op.name);
    // The default names the matching sound; a scene may choose another.
    EXPECT_EQ(eng::EnumName(ui->*(op.sound)), op.name);
    // The shift by 3 makes the chosen value differ from the row number and wraps at 11: row 0 gets
    // 3, row 8 gets 0. An operation that ignored its field would play another clip.
    const auto chosen = static_cast<UI_SFX>((i + 3) % 11);
    ui->*(op.sound) = chosen;
    // Volumes run from 0.2 in row 0 to 0.7 in row 10, all different, so an operation reading a
    // neighbour's volume field is caught.
    ui->*(op.volume) = 0.2f + 0.05f * static_cast<float>(i);
    (ui->*(op.play))();
    // No frame passes inside the loop, so sources from earlier rows may still be there; the last
    // one belongs to the call just made.
    auto sources = Sources();
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(sources.back()->clipName, "ui_" + std::to_string(static_cast<int>(chosen)));
    EXPECT_FLOAT_EQ(sources.back()->volume, ui->*(op.volume));
    EXPECT_FLOAT_EQ(sources.back()->pitch, 1.f);
    EXPECT_FALSE(sources.back()->loop);
    EXPECT_EQ(sources.back()->outputAudioMixerGroup, "UI");
  }
}

TEST_F(ControllerTest, AButtonSoundIsHeard) {
  Load(R"(, {"name": "Hud", "behaviours": [{"type": "UISfxController", "buttonSfxVolume": 0.5}]})");
  world.Step(kFrame);
  world.FindObject("Hud")->GetBehaviour<UISfxController>()->PlayButtonSFX();
  world.Step(kFrame);
  // An immediate one-shot applies its volume twice, so 0.5 is heard as 0.25 of the clip's level:
  // about 0.354 * 0.25 = 0.088.
  EXPECT_NEAR(Rms(audio->lastOfflineMix()), kSineRms * 0.25, 0.002);
}

TEST_F(ControllerTest, TheAchievementSoundPlaysOnTheFirstFrame) {
  Load(R"(, {"name": "Badge", "behaviours": [{"type": "AchievementSfxController",
      "sfxNameAchievementUnlocked": "PuzzleSolved", "volumePointCollected": 0.7, "pitchPointCollected": 1.2}]})");
  // Loading alone must not play anything; the sound belongs to the first step, when the lists are
  // in place.
  EXPECT_TRUE(Sources().empty());
  eng::log::Capture log;
  world.Step(kFrame);
  auto sources = Sources();
  ASSERT_EQ(sources.size(), 1u);
  // PuzzleSolved has the value 3 in the puzzle actions enumeration, hence list 3 and clip pa_3.
  EXPECT_EQ(sources[0]->clipName, "pa_3");
  EXPECT_FLOAT_EQ(sources[0]->volume, 0.7f);
  EXPECT_FLOAT_EQ(sources[0]->pitch, 1.2f);
  EXPECT_TRUE(log.Contains("Playing clip 'pa_3' immediately."));
  EXPECT_FALSE(log.Contains("sound id:"));
}

TEST(ControllerWithoutManagerTest, ControllersWarnByNameAndStayQuiet) {
  eng::World world;
  world.AddSystem<eng::AudioSystem>(eng::AudioOutput::Offline);
  eng::Object* hud = world.CreateObject("Hud");
  auto* ui = hud->AddBehaviour<UISfxController>();
  hud->AddBehaviour<AchievementSfxController>();
  // Capturing starts after both behaviours were added, so the warnings must come from the step and
  // not from AddBehaviour.
  eng::log::Capture log;
  world.Step(kFrame);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "UISfxController on 'Hud': SFXManager not found"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "AchievementSfxController on 'Hud': SFXManager not found"));
  // With no manager found, the call has to return quietly instead of using the empty reference.
  ui->PlayToggleSFX();
  EXPECT_TRUE(hud->GetBehaviours<eng::AudioSource>().empty());
}

}  // namespace
}  // namespace sfxtest
