// The pillar bridge on a small scene of its own beside the hero test level: the hero walks to the
// bridge's edge and waits, the pillars rise one after the other, the walkway appears and takes taps;
// leaving sinks them again from the far end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/particle_system.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/hero/hero_state_manager.h"
#include "game/puzzles/pillar.h"
#include "game/puzzles/pillar_animation_controller.h"
#include "game/puzzles/pillar_bridge_controller.h"
#include "game/puzzles/pillar_bridge_trigger.h"
#include "game/puzzles/pillar_trigger.h"
#include "support/world_harness.h"

namespace {

using beehive::PillarBridgeController;
using beehive_test::kFrame;

// The count is 2 * area / (spacing + width), rounded to the nearest integer with ties going to the
// even one: 2 * 1.875 / 1.5 is 2.5 and gives 2, while 2 * 2.625 / 1.5 is 3.5 and gives 4. The tie
// cases use values that binary floats hold exactly, so the quotient really lands on the half.
TEST(PillarCount, TwiceTheAreaOverOneStepRoundedHalvesToEven) {
  struct Case {
    float area, spacing, width;
    int pillars;
  };
  const Case cases[] = {
      {3.0f, 1.0f, 0.5f, 4},   // an area of two steps: 4 pillars (3 copies beside the template)
      {1.875f, 1.0f, 0.5f, 2},  // 2.5 rounds down to the even 2
      {2.625f, 1.0f, 0.5f, 4},  // 3.5 rounds up to the even 4
      {4.0f, 1.0f, 0.5f, 5},   // 5.33
      {0.0f, 1.0f, 0.5f, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PillarBridgeController::NumberOfPillars(c.area, c.spacing, c.width), c.pillars)
        << c.area << " / (" << c.spacing << " + " << c.width << ")";
}

// The bridge scene: the trigger area at the hero ground's right end (x 1 to 2), the bridge of shipped
// pillars (0.8 wide, rising 2 to a top at y -1.8) over x 5 to 8 with its walkway on top, jump blockers on
// both sides and a gate blocker.
std::string BridgeScene(float areaWidth) {
  // The raw string is cut in two so the area's width can be spliced in as a number. The gate
  // blocker starts inactive, which lets a test see that leaving the bridge switches it on.
  return R"({"objects": [
    {"name": "Sounds", "behaviours": [{"type": "SFXManager", "soundListsFile": "sounds/sfx_sound_lists.json"}]},
    {"name": "BridgeTrigger", "position": [1.5, -2], "behaviours": [
       {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 2]},
       {"type": "PillarBridgeTrigger", "id": 1, "bridgeEnterSfxName": "PillarBridgeActivating"}]},
    {"name": "Bridge", "position": [5, -3], "behaviours": [{"type": "PillarBridgeController",
       "pillarBridgeGateBlocker": "GateBlocker", "pillarBridgeJumpBlockers": ["JumpBlockerLeft", "JumpBlockerRight"],
       "distanceBetweenPillars": 1, "pillarContainer": "Bridge/Pillars", "pillarBridgeArea": "Bridge/Area",
       "pillarBridgeWalkCollider": "Walkway", "timeToActivateWalkCollider": 0.5}],
     "children": [
       {"name": "Area", "position": [1.5, 0], "behaviours": [{"type": "SpriteRenderer", "size": [)" +
         std::to_string(areaWidth) + R"(, 1]}]},
       {"name": "Pillars", "behaviours": [{"type": "PillarController", "pillar": "Bridge/Pillars/Pillar0"}],
        "children": [{"name": "Pillar0", "template": "Pillar"}]}]},
    {"name": "Walkway", "position": [6.5, -1.8], "children": [
       {"name": "TapArea", "tag": "Walk", "behaviours": [{"type": "BoxCollider2D", "size": [4, 0.2]}]}]},
    {"name": "JumpBlockerLeft", "tag": "ClickBarrier", "position": [4.5, -2], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.3, 2]}]},
    {"name": "JumpBlockerRight", "tag": "ClickBarrier", "position": [8.5, -2], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.3, 2]}]},
    {"name": "GateBlocker", "active": false}]})";
}

// Records what the event hub sends, in order of arrival, so tests can check both the ids and how
// often an event came. The hub is given this object's address, so it has to be unsubscribed before
// the object goes away.
struct BridgeEvents {
  std::vector<int> enters, exits;
  std::vector<eng::Vec3> moves;
  void Enter(int id) { enters.push_back(id); }
  void Exit(int id) { exits.push_back(id); }
  void Moves(eng::Vec3 p) { moves.push_back(p); }
};

// Loads the hero level with the bridge scene added to it, wires up the references and listens on
// the hub. Tests then drive the bridge either by walking the hero into the trigger area or by
// calling the controller's enter and exit handlers directly, and step time through the harness.
class PillarBridge : public ::testing::Test {
 protected:
  virtual float AreaWidth() const { return 3.6f; }  // two steps of spacing 1 plus a pillar
  void SetUp() override {
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    world = &harness->world();
    ASSERT_NE(harness->Load("HeroTestLevel"), nullptr);
    // Additive loading keeps the hero level in the world; the bridge tests need its hero and its
    // ground.
    ASSERT_NE(world->LoadSceneFromText("Bridge", BridgeScene(AreaWidth()), eng::LoadSceneMode::Additive), nullptr);
    Frames(1);
    hero = world->FindObjectOfType<beehive::HeroStateManager>();
    bridge = world->FindObjectOfType<PillarBridgeController>();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(bridge, nullptr);
    // The test level has no game or level manager to hand these over.
    bridge->heroStateManager = hero;
    world->FindObjectOfType<beehive::PillarBridgeTrigger>()->sfxManager = world->FindObjectOfType<beehive::SFXManager>();
    auto* hub = beehive::GameEvents::current();
    hub->onPillarBridgeTriggerEnter.Subscribe(&events, &BridgeEvents::Enter);
    hub->onPillarBridgeTriggerExit.Subscribe(&events, &BridgeEvents::Exit);
    hub->onHeroMoves.Subscribe(&events, &BridgeEvents::Moves);
    // The recorder is already subscribed while the scene settles, so a stray enter or move in this
    // half second would show up in the tests that compare the recorded lists.
    Seconds(0.5f);
  }
  void TearDown() override {
    // If no hub is registered there is nothing to unsubscribe from, as can happen when SetUp stops
    // at a failed assertion: TearDown still runs then.
    if (auto* hub = beehive::GameEvents::registered()) {
      hub->onPillarBridgeTriggerEnter.Unsubscribe(&events, &BridgeEvents::Enter);
      hub->onPillarBridgeTriggerExit.Unsubscribe(&events, &BridgeEvents::Exit);
      hub->onHeroMoves.Unsubscribe(&events, &BridgeEvents::Moves);
    }
    // The flag is static and outlives the world. Several tests end with the bridge still occupied,
    // which leaves it false, so it is put back for whichever test runs next.
    PillarBridgeController::miniHiveAnimationAllowed = true;
    harness.reset();
  }
  void Frames(int n) { harness->Frames(n); }
  void Seconds(float s) { harness->Seconds(s); }
  eng::Object* Find(const std::string& path) { return world->FindObject(path); }
  // Index 0 is the template itself and the copies follow it. The tests rely on this order: the
  // bridge rises from index 0 upwards and sinks from the highest index down.
  std::vector<eng::Object*> Pillars() { return Find("Bridge/Pillars")->children(); }
  // One animator state name per pillar, in the order of Pillars(), so a whole bridge can be
  // compared with a single list.
  std::vector<std::string> States() {
    std::vector<std::string> out;
    for (eng::Object* p : Pillars()) out.push_back(p->GetBehaviourInChildren<eng::Animator>(true)->GetCurrentStateName());
    return out;
  }
  // Height of the moving part relative to its pillar: -2 when sunk and 0 when fully up.
  float BaseY(eng::Object* pillar) { return pillar->Find("Base")->localPosition().y; }
  bool WalkwayShown() { return Find("Walkway")->activeSelf(); }
  // The hero walks to the bridge's edge by a tap on the ground and stands in the trigger area.
  void WalkToTheEdge() {
    // x 1.5 is the middle of the trigger area. The helper waits for the hub's enter event instead
    // of a hero position, so when it succeeds the bridge has just been told to rise and the
    // timings in the tests count from here.
    harness->Tap({1.5f, -3.3f});
    ASSERT_TRUE(harness->StepUntil([&] { return !events.enters.empty(); }, 6)) << "the hero never reached the edge";
  }
  void WalkBack() {
    // x -2.5 lies well to the left of the trigger area, which begins at x 1, so the hero has to
    // pass out of it on the way.
    harness->Tap({-2.5f, -3.3f});
    ASSERT_TRUE(harness->StepUntil([&] { return !events.exits.empty(); }, 6)) << "the hero never left the edge";
  }

  // Declared before the harness, so it is built first and destroyed last and can catch messages
  // from loading the scenes.
  eng::log::Capture log;
  std::unique_ptr<beehive_test::TestWorld> harness;
  eng::World* world = nullptr;
  beehive::HeroStateManager* hero = nullptr;
  PillarBridgeController* bridge = nullptr;
  BridgeEvents events;
};

TEST_F(PillarBridge, FillsTheAreaWithCopiesOfTheTemplateAndHidesTheWalkway) {
  EXPECT_FLOAT_EQ(bridge->pillarAreaWidth, 3.6f);
  EXPECT_FLOAT_EQ(bridge->pillarWidth, 0.8f);
  // 2 * 3.6 / (1 + 0.8) is 4. This is an assertion because the checks below depend on the count.
  ASSERT_EQ(bridge->numberOfPillars, 4);
  const auto pillars = Pillars();
  ASSERT_EQ(pillars.size(), 4u) << "the template and 3 copies";
  // Starts at 1 to skip the template. The copies stand one spacing apart, at x 5.25, 6.25 and
  // 7.25.
  for (std::size_t i = 1; i < pillars.size(); ++i) {
    EXPECT_NEAR(pillars[i]->position().x, 5.25f + (i - 1), 1e-4f) << "copy " << i;
    EXPECT_NEAR(pillars[i]->position().y, -3, 1e-4f);
    EXPECT_EQ(pillars[i]->rotation(), 0);
    // Each copy's references point into the copy, not at the template.
    auto* trigger = pillars[i]->Find("Top")->GetBehaviour<beehive::PillarTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->pillarBase.get(), pillars[i]->Find("Base"));
  }
  EXPECT_FALSE(WalkwayShown());
  EXPECT_TRUE(PillarBridgeController::miniHiveAnimationAllowed);
  EXPECT_EQ(States(), (std::vector<std::string>{"Down", "Down", "Down", "Down"}));
}

TEST_F(PillarBridge, WaitingAtTheEdgeRaisesThePillarsOneByOneThenTheWalkwayTakesTaps) {
  // Before the bridge rises a tap on it finds no ground: the hero is not sent there.
  harness->Tap({6.75f, -1.8f});
  // Gives the tap time to cause a move, so that the empty list below means the tap was refused and
  // not merely still pending.
  Seconds(0.5f);
  EXPECT_TRUE(events.moves.empty()) << "a tap on the sunken bridge walks nowhere";

  WalkToTheEdge();
  EXPECT_EQ(events.enters, std::vector<int>{1});
  EXPECT_TRUE(log.Contains("Playing clip 'BeehivePropsSFX_PillarBridgeActivating"));
  EXPECT_TRUE(hero->isOnBridge);
  EXPECT_FALSE(PillarBridgeController::miniHiveAnimationAllowed);
  EXPECT_TRUE(Find("JumpBlockerLeft")->activeSelf()) << "the gap stays barred until the walkway is up";
  EXPECT_TRUE(Find("JumpBlockerRight")->activeSelf());
  // The first pillar starts with the enter event itself, with no wait before it.
  EXPECT_EQ(States()[0], "PillarUp");
  EXPECT_EQ(States()[1], "Down") << "the next pillar waits 0.2 s";

  Frames(12);  // 0.2 s
  EXPECT_EQ(States()[1], "PillarUp");
  EXPECT_EQ(States()[2], "Down");
  // Now 0.6 s after the enter: with 0.2 s between starts, the pillars set off at 0, 0.2, 0.4 and
  // 0.6 s.
  Seconds(0.4f);
  EXPECT_EQ(States()[3], "PillarUp");
  EXPECT_FALSE(WalkwayShown()) << "the walkway waits for the last pillar and timeToActivateWalkCollider";

  Seconds(0.6f);  // 1.2 s in: the last pillar started at 0.6 s; its wait and the 0.5 s are not over
  EXPECT_FALSE(WalkwayShown());
  EXPECT_TRUE(Find("JumpBlockerLeft")->activeSelf());
  // The walkway is due at 0.6 + 0.2 + 0.5 = 1.3 s. Seven frames of 1/60 s bring the clock from 1.2
  // to about 1.32 s, just past it, so the check is tight on both sides.
  Frames(7);
  EXPECT_TRUE(WalkwayShown());
  EXPECT_FALSE(Find("JumpBlockerLeft")->activeSelf()) << "with ground across, the barriers go";
  EXPECT_FALSE(Find("JumpBlockerRight")->activeSelf());
  // The last pillar set off at 0.6 s and is still on its way when the walkway appears; this extra
  // second lets it arrive.
  Seconds(1.0f);
  for (eng::Object* p : Pillars()) {
    EXPECT_NEAR(BaseY(p), 0, 1e-3f) << p->position().x << " fully up";
    // The top followed the anchor up, keeping its own x.
    EXPECT_NEAR(p->Find("Top")->position().y, p->Find("Base/Anchor")->position().y, 1e-3f);
    EXPECT_NEAR(p->Find("Top")->position().x, p->position().x, 1e-4f);
  }
  EXPECT_EQ(States(), (std::vector<std::string>{"Up", "Up", "Up", "Up"}));

  // The walk to the edge left its own moves in the list. Without clearing them the wait below
  // would end at once on an old move.
  events.moves.clear();
  harness->Tap({6.75f, -1.8f});
  ASSERT_TRUE(harness->StepUntil([&] { return !events.moves.empty(); }, 1)) << "the risen walkway is ground";
  EXPECT_NEAR(events.moves.back().x, 6.75f, 0.05f);
}

TEST_F(PillarBridge, LeavingBeforeTheRiseEndsHidesTheWalkwayAndSinksFromTheLastPillar) {
  WalkToTheEdge();
  Seconds(0.3f);  // two pillars rising
  ASSERT_EQ(States()[1], "PillarUp");
  // Called on the controller directly, so the hero stays in the trigger area and the rise is cut
  // short at an exact moment.
  bridge->OnPillarBridgeTriggerExit(1);
  EXPECT_FALSE(WalkwayShown());
  EXPECT_FALSE(hero->isOnBridge);
  EXPECT_TRUE(PillarBridgeController::miniHiveAnimationAllowed);
  EXPECT_TRUE(Find("JumpBlockerLeft")->activeSelf());
  EXPECT_TRUE(Find("GateBlocker")->activeSelf()) << "the way back is shut once the bridge is left";
  EXPECT_EQ(States()[3], "PillarDown") << "sinking starts at the far end";
  EXPECT_NE(States()[0], "PillarDown");
  // Sinking starts run 0.2 s apart from the far end, so the first pillar's turn comes at 0.6 s,
  // just before this check.
  Seconds(0.65f);
  EXPECT_EQ(States()[0], "PillarDown");
  // Brings the time since the enter to 2.95 s, well past the 1.3 s at which an uninterrupted rise
  // would have shown the walkway.
  Seconds(2.0f);
  EXPECT_FALSE(WalkwayShown()) << "the stopped rise never shows the walkway";
  EXPECT_EQ(States(), (std::vector<std::string>{"Down", "Down", "Down", "Down"}));
  for (eng::Object* p : Pillars()) EXPECT_NEAR(BaseY(p), -2, 1e-3f) << p->position().x << " back down";
}

TEST_F(PillarBridge, WalkingAwayThroughTheTriggerSinksTheBridgeWithTheSameSound) {
  WalkToTheEdge();
  Seconds(2.5f);
  ASSERT_TRUE(WalkwayShown());
  // Entering logged the same clip name, so without clearing the log the sound check below would
  // pass on that older line.
  log.Clear();
  WalkBack();
  EXPECT_EQ(events.exits, std::vector<int>{1});
  EXPECT_TRUE(log.Contains("Playing clip 'BeehivePropsSFX_PillarBridgeActivating"));
  EXPECT_FALSE(WalkwayShown());
  EXPECT_FALSE(hero->isOnBridge);
  Seconds(2.0f);
  EXPECT_EQ(States(), (std::vector<std::string>{"Down", "Down", "Down", "Down"}));
}

TEST_F(PillarBridge, ANewEnterDuringTheSinkRisesAgainFromTheFirstPillar) {
  bridge->OnPillarBridgeTriggerEnter(1);
  Seconds(2.0f);
  bridge->OnPillarBridgeTriggerExit(1);
  // 13 frames are about 0.217 s, just over one 0.2 s step, so the second pillar from the end has
  // begun to sink as well.
  Frames(13);  // the last two pillars sinking
  bridge->OnPillarBridgeTriggerEnter(1);
  EXPECT_EQ(States()[0], "PillarUp");
  // The walkway's 1.3 s count from the new enter: at 1.0 s it must still be hidden, at 1.5 s it
  // must be shown.
  Seconds(1.0f);
  EXPECT_FALSE(WalkwayShown());
  Seconds(0.5f);
  EXPECT_TRUE(WalkwayShown()) << "the new rise ran to its end";
}

TEST_F(PillarBridge, SomethingOnAPillarMakesItBounceAndRippleUntilItLeaves) {
  bridge->OnPillarBridgeTriggerEnter(1);
  Seconds(2.5f);
  // A copy, not the template, so the bounce also depends on the copy's trigger pointing to its own
  // base and ripples.
  eng::Object* pillar = Pillars()[2];
  auto* trigger = pillar->Find("Top")->GetBehaviour<beehive::PillarTrigger>();
  auto* animator = pillar->Find("Base")->GetBehaviour<eng::Animator>();
  auto* ripples = pillar->Find("Ripples")->GetBehaviour<eng::ParticleSystem>();
  EXPECT_FALSE(ripples->isPlaying()) << "ripples start stopped";
  // The handlers are called directly with no collider, so the test needs no second body resting on
  // the pillar.
  trigger->OnTriggerEnter2D(nullptr);
  EXPECT_TRUE(log.Contains("Pillar Collision enter"));
  EXPECT_TRUE(animator->GetBool("isPillarBounce"));
  // An arrived pillar has its animator stopped at speed 0, so the bounce has to set it running
  // again or the state would not change.
  EXPECT_EQ(animator->speed, 1);
  EXPECT_TRUE(ripples->isPlaying());
  // The bool is set at once, but the animator takes the transition when it is next stepped.
  Frames(2);
  EXPECT_EQ(animator->GetCurrentStateName(), "Bounce");
  trigger->OnTriggerExit2D(nullptr);
  EXPECT_FALSE(animator->GetBool("isPillarBounce"));
  EXPECT_FALSE(ripples->isPlaying());
  Frames(2);
  EXPECT_EQ(animator->GetCurrentStateName(), "Up");
}

TEST_F(PillarBridge, TheRiseClipsEventsStopThePillarWhenItArrives) {
  bridge->OnPillarBridgeTriggerEnter(1);
  auto* animator = Pillars()[0]->Find("Base")->GetBehaviour<eng::Animator>();
  Frames(3);
  EXPECT_EQ(animator->speed, 1) << "StartPillarMoving";
  Seconds(1.1f);
  // About 1.15 s after the enter the clip has reached its end event; speed 0 then holds the pillar
  // in its raised pose.
  EXPECT_EQ(animator->speed, 0) << "PillarFullyUp";
  EXPECT_FALSE(animator->GetBool("isPillarUp"));
}

// A lone bridge without its walkway or template names what is missing and the level goes on.
TEST(PillarBridgeFaults, AMissingContainerIsNamedAndNothingIsBuilt) {
  // The capture has to exist before the scene loads, as the error about the missing container is
  // logged during loading or the first frames.
  eng::log::Capture log;
  beehive_test::TestWorld harness(beehive_test::kNoFacility, beehive_test::ShippedContentDir());
  harness.LoadText("Lone", R"({"objects": [{"name": "Bridge", "behaviours": [{"type": "PillarBridgeController"}]}]})");
  harness.Frames(2);
  auto* bridge = harness->FindObjectOfType<PillarBridgeController>();
  ASSERT_NE(bridge, nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "pillarContainer"));
  EXPECT_EQ(bridge->numberOfPillars, 0);
  // Even with no pillars to move, entering and leaving must still switch the shared drag flag off
  // and on.
  bridge->OnPillarBridgeTriggerEnter(1);  // still answers the hub
  EXPECT_FALSE(PillarBridgeController::miniHiveAnimationAllowed);
  bridge->OnPillarBridgeTriggerExit(1);
  EXPECT_TRUE(PillarBridgeController::miniHiveAnimationAllowed);
}

}  // namespace

namespace {

// A mini hive dragged through the input layer while the real bridge above is occupied and after.
constexpr const char* kHiveScene = R"({"objects": [
    {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
    {"name": "Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
    {"name": "InputReader", "behaviours": [{"type": "InputReader"}]},
    {"name": "InteractivesInputManager", "behaviours": [{"type": "InteractivesInputManager"}]},
    {"name": "UIManager", "behaviours": [{"type": "UIManager", "isGameInteractionAllowed": true}]},
    {"name": "Honey", "position": [-3, -1], "behaviours": [{"type": "SpriteRenderer", "size": [1, 1]}]},
    {"name": "Hive", "tag": "DragStretch", "position": [-3, 0], "behaviours": [
        {"type": "BoxCollider2D", "size": [1.2, 1.2]},
        {"type": "HiveMiniStateManager", "id": 21, "bhTop": "Hive", "honey": "Honey", "maxHeight": 2,
         "isDragEnd": true, "movementSpeed": 4}]}]})";

// Links the two puzzles through the static flag: the hub's enter event makes the bridge controller
// clear it, and a hive drag is then refused until the exit event. The same drag is played both
// times, so the flag is what decides the outcome.
TEST(PillarBridgeAndMiniHives, WhileTheBridgeIsOccupiedTheInputRefusesMiniHiveDrags) {
  beehive_test::TestWorld harness(beehive_test::kEverything, "", beehive_test::ShippedContentDir());
  harness.quitAtEnd = true;
  ASSERT_NE(harness.LoadText("Hives", kHiveScene), nullptr);
  ASSERT_NE(harness->LoadSceneFromText("Bridge", BridgeScene(3.6f), eng::LoadSceneMode::Additive), nullptr);
  harness.Frames(2);
  auto pullUp = [&] {
    harness.Press({-3, 0});
    harness.Frame();
    // The finger climbs to y 1.5 in 20 steps of 0.075, one per frame, so the input layer sees a
    // drag and not a single jump.
    for (int i = 1; i <= 20; ++i) {
      harness.Move({-3, 1.5f * static_cast<float>(i) / 20.f});
      harness.Frame();
    }
    harness.Release({-3, 1.5f});
    harness.Frame();
  };
  // The hive's scene entry names itself as bhTop, so its own local y shows how far it has been
  // pulled up.
  auto topY = [&] { return harness.Find("Hive")->localPosition().y; };

  // There is no hero in this scene, so the event is raised on the hub as the trigger would do it.
  beehive::GameEvents::current()->PillarBridgeTriggerEnter(1);
  {
    eng::log::Capture log;
    pullUp();
    EXPECT_TRUE(log.Contains("Mini hive drag isn't allowed"));
    EXPECT_EQ(topY(), 0) << "the hive stays down while the bridge is occupied";
  }
  beehive::GameEvents::current()->PillarBridgeTriggerExit(1);
  {
    // A fresh capture for the second drag, so the refusal logged by the first one cannot reach the
    // check below.
    eng::log::Capture log;
    pullUp();
    EXPECT_FALSE(log.Contains("Mini hive drag isn't allowed"));
    // The bound is well below the finger's 1.5, leaving room for a top that follows at a limited
    // speed.
    EXPECT_GT(topY(), 0.5f) << "once the bridge is left the hive grows under the finger";
  }
  PillarBridgeController::miniHiveAnimationAllowed = true;
}

}  // namespace
