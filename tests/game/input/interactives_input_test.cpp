// Taps and presses on interactive objects, through the input layer, and the hub events they raise.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/companion/companion_manager.h"
#include "game/input/interactives_input_links.h"
#include "game/input/interactives_input_manager.h"
#include "game/ui/control_activators.h"
#include "support/world_harness.h"

namespace inputtest {
namespace {

using beehive::InteractivesInputLinks;
using beehive::InteractivesInputManager;

// One object per tag along y = 0 (x = -7 .. 7), the tap feedback counted by the links.
constexpr const char* kScene = R"({"objects": [
    {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
    {"name": "Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
    {"name": "InputReader", "behaviours": [{"type": "InputReader"}]},
    {"name": "InteractivesInputManager", "behaviours": [{"type": "InteractivesInputManager"}]},
    {"name": "UIManager", "behaviours": [{"type": "UIManager", "isGameInteractionAllowed": true}]},
    {"name": "Reset", "tag": "Reset", "position": [-7, 0], "behaviours": [
        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "InGameBtn", "id": 5}]},
    {"name": "Button", "tag": "Button", "position": [-5, 0], "behaviours": [
        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "InGameBtn", "id": 6}]},
    {"name": "Switch", "tag": "Switch", "position": [-3, 0], "behaviours": [
        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "InGameBtn", "id": 7}]},
    {"name": "Rotator", "tag": "Rotator", "position": [-1, 0], "behaviours": [{"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "Hex", "tag": "HiveHex", "position": [1, 0], "behaviours": [{"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "Trick", "tag": "Trick", "position": [3, 0], "behaviours": [
        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Trick"}]},
    {"name": "Trick2", "tag": "Trick", "position": [3, 3], "behaviours": [
        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Trick"}]},
    {"name": "Fish", "tag": "Fish", "position": [5, 0], "behaviours": [{"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "Ground", "tag": "Walk", "position": [7, 0], "behaviours": [{"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "Piece", "tag": "Drag", "position": [0, -3], "behaviours": [{"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "DragController", "id": 9}]}
  ]})";

struct HubLog {
  std::vector<std::string> lines;
  void Note(const std::string& what, int id) { lines.push_back(what + " " + std::to_string(id)); }
};

class InteractivesInput : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = {InteractivesInputLinks::handleSecondaryTap, InteractivesInputLinks::manageRotation,
             InteractivesInputLinks::isCompanionStatic};
    InteractivesInputLinks::handleSecondaryTap = [this](eng::Vec3) { ++feedback; };
    InteractivesInputLinks::manageRotation = [this] { log.lines.push_back("manageRotation"); };
    InteractivesInputLinks::isCompanionStatic = [this] { return companionParked; };
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, "", beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    ASSERT_NE(harness->LoadText("Interactives", kScene), nullptr);
    harness->Frames(2);
    auto* hub = beehive::GameEvents::current();
    hub->onResetBtnClick.Subscribe([this](int id) { log.Note("reset", id); });
    hub->onBtnClick.Subscribe([this](int id) { log.Note("button", id); });
    hub->onSwitchBtnClick.Subscribe([this](int id) { log.Note("switch", id); });
    hub->onRotatorDisabled.Subscribe([this](int id) { log.Note("rotatorDisabled", id); });
    hub->onFishActivated.Subscribe([this] { log.lines.push_back("fish"); });
    hub->onEndDrag.Subscribe([this](int id) { log.Note("endDrag", id); });
  }
  void TearDown() override {
    harness.reset();
    InteractivesInputLinks::handleSecondaryTap = saved.feedback;
    InteractivesInputLinks::manageRotation = saved.rotation;
    InteractivesInputLinks::isCompanionStatic = saved.parked;
  }
  // A tap, then the tap window closes.
  void TapAt(eng::Vec2 p) {
    harness->Tap(p);
    harness->Seconds(0.4f);
  }
  InteractivesInputManager& Manager() { return *InteractivesInputManager::instance(); }

  struct Saved {
    std::function<void(eng::Vec3)> feedback;
    std::function<void()> rotation;
    std::function<bool()> parked;
  } saved;
  std::unique_ptr<beehive_test::TestWorld> harness;
  HubLog log;
  int feedback = 0;
  bool companionParked = false;
};

struct TapCase {
  const char* name;
  eng::Vec2 at;
  std::vector<std::string> events;
  int feedback;
};

class TapTable : public InteractivesInput, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTable, ATapRaisesItsObjectsEventWithItsIdAndTheFeedback) {
  const TapCase& c = GetParam();
  TapAt(c.at);
  EXPECT_EQ(log.lines, c.events);
  EXPECT_EQ(feedback, c.feedback);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, TapTable,
    ::testing::Values(TapCase{"Reset", {-7, 0}, {"reset 5"}, 1}, TapCase{"Button", {-5, 0}, {"button 6"}, 1},
                      // The switch reacts at the press; its tap only adds the feedback.
                      TapCase{"Switch", {-3, 0}, {"switch 7"}, 1},
                      // The press end of a rotator stops it; the tap turns the gate opener.
                      TapCase{"Rotator", {-1, 0}, {"rotatorDisabled 0", "manageRotation"}, 1},
                      // A tap on a drag piece is a short drag: its release ends it.
                      TapCase{"Walk", {7, 0}, {}, 0}, TapCase{"DragPiece", {0, -3}, {"endDrag 9"}, 1},
                      // The companion is not parked: the fish ignores the tap.
                      TapCase{"FishWhileTheCompanionIsFree", {5, 0}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InteractivesInput, ASwitchReactsAtThePressBeforeTheTapWindowCloses) {
  harness->Press({-3, 0});
  harness->Frame();
  EXPECT_EQ(log.lines, std::vector<std::string>{"switch 7"});
  EXPECT_EQ(feedback, 0);
  harness->Release({-3, 0});
  harness->Seconds(0.4f);
  EXPECT_EQ(feedback, 1);
}

TEST_F(InteractivesInput, ATrickReactsAndGoesUntilTheFirstHiveHexTap) {
  TapAt({3, 0});
  EXPECT_EQ(harness->Find("Trick"), nullptr) << "a tapped trick is removed";
  EXPECT_EQ(feedback, 0);
  TapAt({1, 0});
  EXPECT_TRUE(Manager().isHexTouched);
  TapAt({3, 3});
  EXPECT_NE(harness->Find("Trick2"), nullptr) << "after the first hex tap tricks no longer react";
}

TEST_F(InteractivesInput, AFishTapNeedsAParkedCompanionAndNoBrickOnTheMove) {
  companionParked = true;
  Manager().isDragRigidBodyClicked = true;
  TapAt({5, 0});
  EXPECT_TRUE(log.lines.empty());
  Manager().isDragRigidBodyClicked = false;
  TapAt({5, 0});
  EXPECT_EQ(log.lines, std::vector<std::string>{"fish"});
  EXPECT_EQ(feedback, 1);
}

TEST_F(InteractivesInput, TouchesWaitForTheInteractionGate) {
  bool* gate = beehive::services::GameInteractionAllowed();
  ASSERT_NE(gate, nullptr);
  *gate = false;
  TapAt({-7, 0});
  EXPECT_TRUE(log.lines.empty());
  *gate = true;
  TapAt({-7, 0});
  EXPECT_EQ(log.lines, std::vector<std::string>{"reset 5"});
}

TEST_F(InteractivesInput, ADragEndWithNothingEverPressedWarns) {
  // A manager that never saw a press: the release of a drag has nothing to end.
  eng::log::Capture cap;
  harness->Press({0, 4.5f});
  harness->Frame();
  harness->Release({0, 4.5f});
  harness->Frame();
  EXPECT_TRUE(cap.Contains("Drag canceled but no object was being dragged."));
}

}  // namespace
}  // namespace inputtest

namespace inputtest {
namespace {

// The input and the control icons learn that the companion is parked from the same answer: the
// companion's own.
TEST_F(InteractivesInput, TheFishTapSeesTheCompanionParkedAsTheControlIconsDo) {
  InteractivesInputLinks::isCompanionStatic = saved.parked;  // as linked in the game
  eng::Object* companion = harness->world().CreateObject("Companion");
  auto* manager = companion->AddBehaviour<beehive::CompanionManager>();
  manager->isCompanionStatic = true;
  ASSERT_TRUE(beehive::ControlActivators::isCompanionStatic);
  EXPECT_TRUE(beehive::ControlActivators::isCompanionStatic());
  TapAt({5, 0});
  EXPECT_EQ(log.lines, std::vector<std::string>{"fish"});
  manager->isCompanionStatic = false;
  EXPECT_FALSE(beehive::ControlActivators::isCompanionStatic());
}

}  // namespace
}  // namespace inputtest
