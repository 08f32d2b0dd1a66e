// The companion input's rules, through the input layer, on a small scene with the Hero and Companion
// templates placed in it and open air to fly in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_action_map.h"
#include "game/companion/companion_bee_controller.h"
#include "game/companion/companion_manager.h"
#include "game/core/flow/ui_manager.h"
#include "game/core/game_events.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/companion_input_manager.h"
#include "game/input/interactives_input_links.h"
#include "support/small_level.h"

namespace {

using beehive::CompanionInputManager;
using beehive::InteractivesInputLinks;

std::string Scene() {
  beehive_test::SmallLevel level;
  level.cameraSize = 5;
  level.sounds = false;
  level.heroInput = level.interactivesInput = false;
  level.companionInput = true;
  return level.Text(R"(
  {"name": "Ground", "tag": "Walk", "layer": "Ground", "position": [0, -3.5], "behaviours": [{"type": "BoxCollider2D", "size": [20, 1]}]},
  {"name": "FlyArea", "tag": "Fly", "position": [3, 1], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [6, 4]}]},
  {"template": "Hero", "name": "Hero", "position": [-4, -3]},
  {"template": "Companion", "name": "Companion", "position": [-1, 0]})");
}

constexpr eng::Vec2 kFly{3, 1};
constexpr eng::Vec3 kBeeStart{-1, 0, 0};

class CompanionInput : public beehive_test::SmallLevelTest {
 protected:
  void SetUp() override {
    savedFeedback = InteractivesInputLinks::handleSecondaryTap;
    InteractivesInputLinks::handleSecondaryTap = [this](eng::Vec3) { ++feedback; };
    ASSERT_NO_FATAL_FAILURE(LoadLevel("CompanionInput", Scene(), 2));
    input = CompanionInputManager::instance();
    ASSERT_NE(input, nullptr);
    bee = harness->Get<beehive::CompanionBeeController>("Companion");
    manager = harness->Get<beehive::CompanionManager>("Companion");
    ASSERT_NE(bee, nullptr);
    manager->isCompanionActive = true;
    CompanionInputManager::activeCompanionName = "Companion";
    auto* hub = beehive::GameEvents::current();
    hub->onCompanionClick.Subscribe([this](int id) { events.push_back("click " + std::to_string(id)); });
    hub->onActionMapChange.Subscribe(
        [this](eng::InputActionMap* map, const std::string& tag) { events.push_back(map->name() + ":" + tag); });
  }
  void TearDown() override {
    SmallLevelTest::TearDown();
    InteractivesInputLinks::handleSecondaryTap = savedFeedback;
    CompanionInputManager::activeCompanionName.clear();
  }
  void TapAt(eng::Vec2 p) {
    harness->Tap(p);
    harness->Seconds(0.4f);
  }
  eng::Vec3 BeeAt() const { return bee->object().position(); }

  std::function<void(eng::Vec3)> savedFeedback;
  int feedback = 0;
  std::vector<std::string> events;
  CompanionInputManager* input = nullptr;
  beehive::CompanionBeeController* bee = nullptr;
  beehive::CompanionManager* manager = nullptr;
};

TEST_F(CompanionInput, AFlyTapMovesOnlyABeeUnderControlThatIsFreeAndNamed) {
  struct Case {
    const char* what;
    bool underControl, parked;
    const char* activeName;
    bool flies;
    int feedback;
  };
  const Case cases[] = {
      {"not under control", false, false, "Companion", false, 0},
      {"parked", true, true, "Companion", false, 0},
      {"another companion named", true, false, "OtherBee", false, 1},
      {"under control", true, false, "Companion", true, 1},
  };
  for (const Case& c : cases) {
    bee->object().SetPosition(kBeeStart);
    input->isCompanionActionsAllowed = c.underControl;
    manager->isCompanionStatic = c.parked;
    CompanionInputManager::activeCompanionName = c.activeName;
    feedback = 0;
    TapAt(kFly);
    harness->Seconds(3);
    EXPECT_EQ(feedback, c.feedback) << c.what << ": the click feedback";
    EXPECT_EQ((BeeAt() - eng::Vec3{kFly.x, kFly.y, 0}).Length() < 0.11f, c.flies) << c.what;
    if (!c.flies) EXPECT_EQ(BeeAt(), kBeeStart) << c.what;
  }
}

TEST_F(CompanionInput, ADoubleTapIsNeverTheBeesBusiness) {
  input->isCompanionActionsAllowed = true;
  harness->DoubleTap(kFly);
  harness->Seconds(2);
  EXPECT_EQ(BeeAt(), kBeeStart);
  EXPECT_EQ(feedback, 0);
  harness->DoubleTap(harness->PointOf(bee->object()));
  harness->Seconds(0.5f);
  EXPECT_FALSE(bee->isLightOn) << "nor is a double tap on the bee";
}

TEST_F(CompanionInput, TappingTheBeeTakesItOnlyWhenItIsFreeAndNotYetTaken) {
  struct Case {
    const char* what;
    bool underControl, parked;
    bool taken;
  };
  const Case cases[] = {{"free", false, false, true}, {"already under control", true, false, false},
                        {"parked", false, true, false}};
  for (const Case& c : cases) {
    manager->AttachCompanionToHero();
    manager->isCompanionWithHero = true;
    bee->TurnLight(false);
    input->isCompanionActionsAllowed = c.underControl;
    manager->isCompanionStatic = c.parked;
    TapAt(harness->PointOf(bee->object()));
    EXPECT_EQ(bee->isLightOn, c.taken) << c.what;
    EXPECT_EQ(bee->object().parent() == nullptr, c.taken) << c.what;
    EXPECT_EQ(manager->isCompanionWithHero, !c.taken) << c.what;
    EXPECT_EQ(input->isCompanionActionsAllowed, c.underControl || c.taken) << c.what;
    bee->object().SetParent(nullptr, true);
    bee->object().SetPosition(kBeeStart);
  }
}

TEST_F(CompanionInput, PressesWhileTheGameTakesNoTouchesAreNotCounted) {
  input->isCompanionActionsAllowed = true;
  harness->Get<beehive::UIManager>("UIManager")->isGameInteractionAllowed = false;
  TapAt(kFly);
  harness->Seconds(2);
  EXPECT_EQ(BeeAt(), kBeeStart);
  EXPECT_EQ(feedback, 0);
}

TEST_F(CompanionInput, SwitchingToTheHeroNamesTheBeeOnlyWhileItIsUnderControl) {
  for (bool underControl : {true, false}) {
    events.clear();
    input->isCompanionActionsAllowed = underControl;
    input->SwitchToHero();
    std::vector<std::string> expected;
    if (underControl) expected.push_back("click " + std::to_string(bee->id));
    expected.push_back("Hero:Hero");
    EXPECT_EQ(events, expected) << (underControl ? "under control" : "with the hero");
    EXPECT_EQ(hero->heroCurrentAnimationState(), beehive::HeroAnimationStates::Poke);
  }
}

}  // namespace
