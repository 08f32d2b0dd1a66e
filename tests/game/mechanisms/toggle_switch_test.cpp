// The switch that frees the caged bee, pressed by a finger: refused until its activator sits in place
// and the fish puzzle is solved; then the bee is let out and called to the hero and the jar bursts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/companion/companion_manager.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/core/game_events.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/companion_input_manager.h"
#include "game/input/hero_input_links.h"
#include "game/mechanisms/toggle_switch_controller.h"
#include "support/game_harness.h"

namespace {

using beehive::ToggleSwitchController;

// The bee parked in a jar at x = 4 (hidden, as a bee spot leaves it); the switch (button id 53) at
// x = 0 bursts the filled jar through its ObjectExplode; its activator (id 52) waits hidden.
constexpr const char* kLevel = R"({"objects": [
  {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 6}]},
  {"name": "UIManager", "behaviours": [{"type": "UIManager"}]},
  {"name": "Input", "children": [
    {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
    {"name": "InputReader", "behaviours": [{"type": "InputReader"}]},
    {"name": "HeroInputManager", "behaviours": [{"type": "HeroInputManager"}]},
    {"name": "CompanionInputManager", "behaviours": [{"type": "CompanionInputManager"}]},
    {"name": "InteractivesInputManager", "behaviours": [{"type": "InteractivesInputManager"}]}]},
  {"name": "Level", "behaviours": [{"type": "LevelSceneManager", "heroTemplate": "Hero", "heroSpawnPoint": "Spawn",
    "companionTemplate": "Companion", "sceneData": "BeehiveShaftConveyorLvl", "boundsMin": [-20, -10], "boundsMax": [20, 10]}]},
  {"name": "Spawn", "position": [-4, -3]},
  {"name": "Ground", "tag": "Walk", "layer": "Ground", "position": [0, -3.5], "behaviours": [{"type": "BoxCollider2D", "size": [20, 1]}]},
  {"name": "JarSpotFlyArea", "tag": "Fly", "position": [4, 2], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [3, 3]}]},
  {"name": "JarFilled", "position": [4, 1]},
  {"name": "ToggleActivator", "active": false, "position": [0.8, 0], "behaviours": [{"type": "SwitchActivatorController", "id": 52}]},
  {"name": "ToggleSwitch", "tag": "Switch", "position": [0, 0], "behaviours": [
     {"type": "BoxCollider2D", "size": [1, 1]},
     {"type": "InGameBtn", "id": 53},
     {"type": "Animator", "controller": "toggleSwitch"},
     {"type": "ToggleSwitchController", "switchActivator": "ToggleActivator", "toggleSwitch": "ToggleSwitch",
      "flyCollider": "JarSpotFlyArea"},
     {"type": "ObjectExplode", "objectToExplode": "JarFilled", "shouldPlaySFX": false}]}]})";

// Builds a running level whose companion is parked in the jar, with the fish puzzle's answer under
// the test's control. The raw pointers belong to the game world and end with it. Each test hides
// the companion itself before pressing the switch.
class ToggleSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The link is static and outlives this fixture, so its present value has to be saved before
    // the next line replaces it.
    installedFishLink = beehive::HeroInputLinks::isFishPuzzleSolved;
    // The lambda captures this and reads fishSolved at each call, so a test changes the answer by
    // setting the field. It must not stay installed once the fixture is gone.
    beehive::HeroInputLinks::isFishPuzzleSolved = [this] { return fishSolved; };
    ToggleSwitchController::isBeeReleased = true;  // a stale value from another level: cleared on the first frame
    game = std::make_unique<beehive_test::GameWorld>(beehive_test::ShippedContentDir(), beehive_test::kEverything);
    // The save folder is switched before the level loads, so that loading works against this
    // fixture's own data.
    beehive::SaveSystem::SetPersistentDataPath(data.path().string());
    ASSERT_NE(game->LoadText("ToggleLevel", kLevel), nullptr);
    // The level manager's instance can still be null in the first steps, hence the check before
    // asking whether it is ready. The hero and companion are read from it only after this wait.
    ASSERT_TRUE(game->StepUntil([&] { return Level() && Level()->IsLevelReady(); }, 5));
    companion = Level()->companionObject.get();
    manager = companion->GetBehaviour<beehive::CompanionManager>();
    hero = Level()->heroObject->GetBehaviour<beehive::HeroStateManager>();
    toggle = game->Get<ToggleSwitchController>("ToggleSwitch");
    ASSERT_TRUE(manager && hero && toggle);
    game->Seconds(0.5f);
    // Parked in the jar by a bee spot: active, static, hidden.
    companion->SetPosition({4, 1, 0});
    manager->isCompanionActive = true;
    manager->isCompanionStatic = true;
  }
  void TearDown() override {
    // The world goes first, while the link it may call still points at a living fixture; only then
    // is the saved link put back.
    game.reset();
    // The fish's own answer, for the tests that follow in this program.
    beehive::HeroInputLinks::isFishPuzzleSolved = installedFishLink;
  }
  std::function<bool()> installedFishLink;
  beehive::LevelSceneManager* Level() { return beehive::LevelSceneManager::instance(); }
  // The half second after the tap gives the switch time to act, so the checks that follow a press
  // see its delayed effects too.
  void Press() {
    game->TapObject("ToggleSwitch");
    game->Seconds(0.5f);
  }
  // Either sign counts as a release, so expecting false demands that the static flag is unset and
  // the companion is still hidden. It tells something only after the test has deactivated the
  // companion.
  bool Released() const { return ToggleSwitchController::isBeeReleased || companion->activeSelf(); }

  beehive_test::DataFolder data;
  std::unique_ptr<beehive_test::GameWorld> game;
  eng::Object* companion = nullptr;
  beehive::CompanionManager* manager = nullptr;
  beehive::HeroStateManager* hero = nullptr;
  ToggleSwitchController* toggle = nullptr;
  bool fishSolved = false;
};

// Takes away one condition at a time: the activator, the fish, the right button id, and finally a
// switch that has not been toggled yet.
TEST_F(ToggleSwitch, IsRefusedUntilItsActivatorIsPlacedAndTheFishPuzzleIsSolved) {
  EXPECT_FALSE(ToggleSwitchController::isBeeReleased) << "cleared on the first frame";
  companion->SetActive(false);
  auto* hub = beehive::GameEvents::current();
  struct Step {
    const char* what;
    int placedId;  // 0: none
    bool fish;
  } steps[] = {
      {"nothing placed, fish unsolved", 0, false},
      {"another activator placed", 51, false},
      {"the fish solved, no activator", 0, true},
      {"the activator placed, fish unsolved", 52, false},
  };
  // The order of the rows matters because a placed activator stays placed. Id 52 must come last:
  // any later row with the fish solved would meet both conditions and free the bee.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // An id of 0 raises no event at all, which differs from placing the wrong activator, 51.
    if (s.placedId) hub->SwitchActivatorPlaced(s.placedId);
    fishSolved = s.fish;
    Press();
    EXPECT_FALSE(Released());
    EXPECT_FALSE(toggle->toggleSwitch->GetBehaviour<eng::Animator>()->GetBool("ToggleOn"));
    fishSolved = false;
  }
  EXPECT_TRUE(toggle->isActivatorEnabled);
  EXPECT_TRUE(game->Find("ToggleActivator")->activeSelf()) << "the placed activator shows in the switch";
  // The activator is in place by now. The click for 54 comes once with the fish unsolved and once
  // with it solved; in the second only the id, which is not 53, holds the switch back.
  hub->SwitchBtnClick(54);  // another switch
  fishSolved = true;
  hub->SwitchBtnClick(54);
  EXPECT_FALSE(Released());
  // With activator, fish and id all in order for the coming press, this flag is the only thing
  // left that can refuse it.
  toggle->isSwitchToggled = true;  // as a saved game restores it
  Press();
  EXPECT_FALSE(Released()) << "a switch restored as toggled stays put";
}

// Follows a successful press through to the companion's arrival, then presses again to show that
// the release happens once.
TEST_F(ToggleSwitch, PressedWhenReadyItFreesTheBeeToTheHeroAndBurstsTheJar) {
  companion->SetActive(false);
  // The activator's id and the fish's answer are the two conditions; both must be set before the
  // tap, because a press made too early is refused.
  beehive::GameEvents::current()->SwitchActivatorPlaced(52);
  fishSolved = true;
  Press();
  EXPECT_TRUE(toggle->toggleSwitch->GetBehaviour<eng::Animator>()->GetBool("ToggleOn"));
  EXPECT_TRUE(ToggleSwitchController::isBeeReleased);
  EXPECT_TRUE(beehive::HeroInputLinks::BeeReleased()) << "the hero input hears it";
  EXPECT_TRUE(companion->activeSelf());
  EXPECT_FALSE(manager->isCompanionStatic);
  // The player's companion commands are blocked at this point, while the bee is still flying back.
  EXPECT_FALSE(beehive::CompanionInputManager::instance()->isCompanionActionsAllowed);
  EXPECT_FALSE(game->Find("JarSpotFlyArea")->activeSelf());
  EXPECT_TRUE(manager->IsReturning());
  EXPECT_FALSE(game->Find("JarFilled")->activeSelf()) << "the jar bursts 0.5 s after the press";
  // The flight takes longer than the press helper waits, so arrival is awaited. Being parented to
  // the hero's slot is what counts as arrived.
  ASSERT_TRUE(game->StepUntil([&] { return companion->parent() == hero->companionSlot.get(); }, 3)) << "with the hero";
  // A second press calls nothing back.
  manager->DetachCompanionFromHero();
  // Detaching the bee and making it static again recreates the parked state. If the second press
  // released it once more, this flag would drop and the bee would be returning, as after the first
  // press.
  manager->isCompanionStatic = true;
  Press();
  EXPECT_TRUE(manager->isCompanionStatic);
  EXPECT_FALSE(manager->IsReturning());
}

}  // namespace
