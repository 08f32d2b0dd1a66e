// The road of a press from the finger to the enabled map, with colliders stacked under one point.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_action_map.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "game/core/game_events.h"
#include "game/input/input_manager.h"
#include "game/input/input_reader.h"
#include "game/input/player_input_manager.h"
#include "support/world_harness.h"

namespace inputtest {
namespace {


// Listener for the two hub events. Each vector keeps arrival order, but the order between a tag
// and a map change is not recorded. A map entry reads "map:tag", for example "Hero:Walk".
struct RoutingLog {
  std::vector<std::string> tags, maps;
  void Tag(const std::string& t) { tags.push_back(t); }
  void Map(eng::InputActionMap* m, const std::string& tag) { maps.push_back(m->name() + ":" + tag); }
};

// Builds the whole route in a small world: a tap goes through the input system and the scene's
// managers, and the results are read back from log.
class InputWorld : public ::testing::Test {
 protected:
  // Colliders: a "Brick" in front of a "Walk" box at (0, 0), a "Companion" at (3, 0), an untagged box
  // at (-3, 0); nothing at (0, 3).
  static constexpr const char* kScene = R"({"objects": [
    {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
    {"name": "Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
    {"name": "InputReader", "behaviours": [{"type": "InputReader"}]},
    {"name": "Floor", "tag": "Walk", "behaviours": [{"type": "BoxCollider2D", "size": [2, 2]}]},
    {"name": "Brick", "tag": "Brick", "position": [0, 0, -1], "behaviours": [{"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "Bee", "tag": "Companion", "position": [3, 0], "behaviours": [{"type": "CircleCollider2D", "radius": 0.5}]},
    {"name": "Rock", "position": [-3, 0], "behaviours": [{"type": "BoxCollider2D", "size": [1, 1]}]}
  ]})";

  // The first step runs before the subscriptions, so whatever is raised during startup stays out
  // of log and each test begins with empty lists.
  void SetUp() override {
    // Every tag accepted; the action asset comes from the shipped content folder.
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, "", beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    world = &harness->world();
    input = harness->input();
    ASSERT_NE(harness->LoadText("Routing", kScene), nullptr);
    world->Step(kFrame);
    auto* hub = beehive::GameEvents::current();
    hub->onClickedObjectTagChange.Subscribe(&log, &RoutingLog::Tag);
    hub->onActionMapChange.Subscribe(&log, &RoutingLog::Map);
  }
  // Runs even when SetUp stopped at its assertion, so the hub may be absent. Listeners are removed
  // before the harness goes, with the same object and method pair that was subscribed.
  void TearDown() override {
    if (auto* hub = beehive::GameEvents::registered()) {
      hub->onClickedObjectTagChange.Unsubscribe(&log, &RoutingLog::Tag);
      hub->onActionMapChange.Unsubscribe(&log, &RoutingLog::Map);
    }
    harness.reset();
  }
  // Press and release one frame apart.
  void Press(eng::Vec2 worldPoint) { harness->Tap(worldPoint, 1, 1); }

  static constexpr float kFrame = beehive_test::kFrame;
  // Owns the world; world and input below are borrowed from it and dangle after reset. As log is
  // declared last it is destroyed first, so the harness must not be left to the destructor while
  // the hub still points at log.
  std::unique_ptr<beehive_test::TestWorld> harness;
  eng::World* world = nullptr;
  eng::InputSystem* input = nullptr;
  RoutingLog log;
};


using beehive::InputManager;
using TouchRouting = InputWorld;

struct RouteCase {
  const char* name;
  eng::Vec2 at;
  std::vector<std::string> tags, maps;
};

// InputWorld already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RouteTable : public InputWorld, public ::testing::WithParamInterface<RouteCase> {};

// The points follow from the box sizes. (0.2, 0.2) lies inside both Brick (half size 0.5) and Walk
// (half size 1), while (0.8, -0.8) is outside Brick but still inside Walk. An untagged collider
// raises "Untagged" without a map change, and empty space raises nothing.
TEST_P(RouteTable, EachColliderUnderTheFingerRaisesItsTagAndItsMap) {
  const RouteCase& c = GetParam();
  Press(c.at);
  EXPECT_EQ(log.tags, c.tags);
  EXPECT_EQ(log.maps, c.maps);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, RouteTable,
    ::testing::Values(
        // Brick in front of Walk: two tags and two map changes, in hit order.
        RouteCase{"BrickOverWalk", {0.2f, 0.2f}, {"Brick", "Walk"}, {"Interactives:Brick", "Hero:Walk"}},
        // "Walk" is in the interactives list too; the hero list wins.
        RouteCase{"WalkAlone", {0.8f, -0.8f}, {"Walk"}, {"Hero:Walk"}},
        RouteCase{"Companion", {3, 0}, {"Companion"}, {"Companion:Companion"}},
        RouteCase{"TagInNoList", {-3, 0}, {"Untagged"}, {}},
        RouteCase{"EmptySpace", {0, 3}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchRouting, TheChosenMapIsEnabledAndNoOtherMapIsTouched) {
  auto& in = *InputManager::playerInput;
  EXPECT_TRUE(in.InputCheck().Get().enabled());
  EXPECT_FALSE(in.Companion().Get().enabled());
  EXPECT_FALSE(in.Interactives().Get().enabled());
  // One press over two stacked colliders enables two maps, Interactives for Brick and Hero for
  // Walk.
  Press({0.2f, 0.2f});
  EXPECT_TRUE(in.Interactives().Get().enabled());
  EXPECT_TRUE(in.Hero().Get().enabled());
  EXPECT_FALSE(in.Companion().Get().enabled());
  Press({3, 0});
  EXPECT_TRUE(in.Hero().Get().enabled()) << "routing never disables a map";
  EXPECT_TRUE(in.Companion().Get().enabled());
}

// The texts are matched as the game logs them, spelling included, so rewording a log message means
// changing it here too.
TEST_F(TouchRouting, ThePressLogsItsStepsAndAnAlreadyEnabledMapOnlyLogs) {
  eng::log::Capture cap;
  Press({3, 0});
  EXPECT_TRUE(cap.Contains("tag inside player input manager: Companion"));
  EXPECT_TRUE(cap.Contains("objrctTag: Companion"));
  EXPECT_TRUE(cap.Contains("Changing to Companon Action Map"));
  EXPECT_TRUE(cap.Contains("actionmap.name: Companion"));
  // Emptied between presses so that each check sees the messages of its own press; otherwise the
  // first "actionmap.name" line would fail the negative check below.
  cap.Clear();
  Press({3, 0});
  EXPECT_TRUE(cap.Contains("action map already enabled:Companion"));
  EXPECT_FALSE(cap.Contains("actionmap.name: Companion"));
  cap.Clear();
  Press({0, 3});
  EXPECT_TRUE(cap.Contains("No hits detected."));
}

TEST_F(TouchRouting, TheRouterKeepsThePressPointInScreenAndWorldUnits) {
  Press({3, 0});
  auto* router = beehive::PlayerInputManager::instance();
  ASSERT_NE(router, nullptr);
  // The expected screen point comes from the same camera, so the test does not depend on window
  // size. The tolerances absorb float rounding on the way to the screen and back.
  eng::Vec2 s = eng::Camera::Main()->WorldToScreenPoint({3, 0, 0});
  EXPECT_NEAR(router->screenPosition.x, s.x, 1e-3f);
  EXPECT_NEAR(router->screenPosition.y, s.y, 1e-3f);
  EXPECT_EQ(router->screenPosition.z, 0);
  EXPECT_NEAR(router->worldPosition.x, 3, 1e-3f);
  EXPECT_NEAR(router->worldPosition.y, 0, 1e-3f);
  EXPECT_EQ(router->worldPosition.z, 0);
}

TEST_F(TouchRouting, AMousePressIsRoutedLikeATouch) {
  eng::Vec2 s = eng::Camera::Main()->WorldToScreenPoint({3, 0, 0});
  input->MouseButton(1, true, s);
  world->Step(kFrame);
  input->MouseButton(1, false, s);
  world->Step(kFrame);
  // Exactly one entry: holding and releasing the button must not route the press again.
  EXPECT_EQ(log.maps, (std::vector<std::string>{"Companion:Companion"}));
}

// InputCheck is the exception to the rule tested above: it takes the enabling path, with its
// "actionmap.name" line, even when already enabled.
TEST_F(TouchRouting, InputCheckIsEnabledAgainEvenWhenItIsAlreadyEnabled) {
  auto* manager = InputManager::instance();
  ASSERT_NE(manager, nullptr);
  eng::InputActionMap& check = InputManager::playerInput->InputCheck().Get();
  ASSERT_TRUE(check.enabled());
  eng::log::Capture cap;
  manager->ToggleActionMap(&check, "Walk");
  EXPECT_TRUE(cap.Contains("actionmap.name: InputCheck"));
  EXPECT_FALSE(cap.Contains("action map already enabled:InputCheck"));
}

// Separates two reasons for a null result: an unknown name is quiet, while a lookup without the
// wrapper logs an error.
TEST_F(TouchRouting, MapsAreFoundByNameUntilTheInputManagerGoes) {
  {
    eng::log::Capture cap;
    EXPECT_EQ(InputManager::GetActionMap("Hero"), &InputManager::playerInput->Hero().Get());
    EXPECT_EQ(InputManager::GetActionMap("Nope"), nullptr);
    EXPECT_EQ(cap.CountOf(eng::LogLevel::Error), 0u);
  }
  // The step lets the destruction take effect, after which the shared wrapper must be gone.
  world->Destroy(&InputManager::instance()->object());
  world->Step(kFrame);
  EXPECT_EQ(InputManager::playerInput, nullptr);
  eng::log::Capture cap;
  EXPECT_EQ(InputManager::GetActionMap("Hero"), nullptr);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "PlayerInput is not set in InputManager."));
  // The router outlives it without touching the disposed actions.
  Press({3, 0});
  EXPECT_TRUE(log.maps.empty());
}

// The pointer taken beforehand shows that the wrapper was neither replaced nor disposed when the
// second manager went. The single map entry after the press shows that routing still happens once.
TEST_F(TouchRouting, ASecondInputManagerRemovesItselfAndKeepsTheSharedWrapper) {
  auto* shared = InputManager::playerInput.get();
  eng::Object* second = world->CreateObject("InputManager2");
  second->AddBehaviour<InputManager>();
  world->Step(kFrame);
  world->Step(kFrame);
  EXPECT_EQ(InputManager::playerInput.get(), shared);
  EXPECT_FALSE(shared->IsDisposed());
  Press({3, 0});
  EXPECT_EQ(log.maps, (std::vector<std::string>{"Companion:Companion"}));
}

TEST_F(TouchRouting, TheReaderFollowsItsEditedLists) {
  auto* reader = world->FindObjectOfType<beehive::InputReader>();
  ASSERT_NE(reader, nullptr);
  // Without this edit the same press gives "Interactives:Brick". Walk still goes to Hero, so the
  // edit affects just the tag that was added, and the list is read at press time, not copied at
  // startup.
  reader->companionTags.push_back("Brick");  // now tested before the interactives list
  Press({0.2f, 0.2f});
  EXPECT_EQ(log.maps, (std::vector<std::string>{"Companion:Brick", "Hero:Walk"}));
}

}  // namespace
}  // namespace inputtest
