// The story beats of the beehive levels, each on its trigger area: the queen on her throne and the
// thrown object's exit that earns a puzzle point.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_events.h"
#include "game/puzzles/queen_bee_activator_trigger.h"
#include "game/puzzles/throw_exit_barrier_trigger.h"
#include "game/ui/puzzle_point.h"
#include "support/world_harness.h"

namespace {

// Layers: Companion 7 (mask 128), Interactives 10 (mask 1024).

class QueenBee : public ::testing::Test {
 protected:
  // Each test gets its own world. The bee and the ball start at x 5 and x -5, well outside the 2
  // by 2 trigger around the origin, so nothing enters until a test moves it. A fatal assertion
  // here keeps the test body from running, so the bodies can use the trigger pointer unchecked.
  void SetUp() override {
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    ASSERT_NE(harness->LoadText("Throne", R"({"objects": [
      {"name": "Throne", "position": [0, 0], "behaviours": [
         {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]},
         {"type": "QueenBeeActivatorTrigger", "triggerActivatorLayerMask": 128, "queenBee": "Queen",
          "vfxBeforeBeeActivates": "Shimmer", "throneTrophyToDisable": "ThroneTrophy"}]},
      {"name": "Queen", "active": false, "children": [{"name": "Skeleton", "behaviours": [
         {"type": "SkeletonAnimation", "skeleton": "queenBee", "animationName": "Appear", "loop": false}]}]},
      {"name": "Shimmer", "active": false},
      {"name": "ThroneTrophy"},
      {"name": "Bee", "layer": "Companion", "position": [5, 0], "behaviours": [
         {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 0.3}]},
      {"name": "Ball", "layer": "Interactives", "position": [-5, 0], "behaviours": [
         {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 0.3}]}]})"),
              nullptr);
    harness->Frames(1);
    trigger = harness->Get<beehive::QueenBeeActivatorTrigger>("Throne");
    ASSERT_NE(trigger, nullptr);
  }
  // Puts the object on the centre of the throne's trigger and steps three frames, so that the
  // overlap is noticed before the caller checks anything. Those frames are about 0.05 s and count
  // towards the delays the tests measure.
  void MoveIn(const char* path) {
    harness->Find(path)->SetPosition({0, 0, 0});
    harness->Frames(3);
  }
  bool Shown(const char* path) { return harness->Find(path)->activeSelf(); }
  // Names the animation on track 0, or gives an empty string when the track has no entry, so a
  // comparison fails cleanly instead of dereferencing null.
  std::string Current() {
    eng::TrackEntryPtr e = harness->Get<eng::SkeletonAnimation>("Queen/Skeleton")->state().GetCurrent(0);
    return e ? e->animationName : "";
  }

  std::unique_ptr<beehive_test::TestWorld> harness;
  // Not owned: it points into the harness's world and is valid only as long as the harness.
  beehive::QueenBeeActivatorTrigger* trigger = nullptr;
};

// The ball's layer bit is 1024, which the mask 128 leaves out. Waiting 1.5 s goes past the 1 s
// delay, so a wake-up that was merely late would be caught as well.
TEST_F(QueenBee, OnlyTheCompanionsLayerWakesTheThrone) {
  MoveIn("Ball");
  harness->Seconds(1.5f);
  EXPECT_FALSE(Shown("Shimmer"));
  EXPECT_FALSE(Shown("Queen"));
  EXPECT_TRUE(Shown("ThroneTrophy"));
}

// The checks sit on both sides of each switch. Counting from the entry, they fall at about 0.05 s,
// 0.95 s, 1.1 s, 1.9 s and 2.3 s, while the queen is due at 1 s and the end of her entrance at
// about 2 s. Changing one wait shifts every later check.
TEST_F(QueenBee, SheAppearsAfterTheDelayAndTakesUpTheTrophyOnlyOnceHerEntranceHasPlayed) {
  MoveIn("Bee");
  EXPECT_TRUE(Shown("Shimmer"));
  EXPECT_FALSE(Shown("Queen"));
  harness->Seconds(0.9f);
  EXPECT_FALSE(Shown("Queen")) << "1 s of shimmer first";
  EXPECT_TRUE(Shown("ThroneTrophy"));
  // Brings the total to about 1.1 s, just past the delay. Queen and trophy swap at the same
  // moment, so both are checked here.
  harness->Seconds(0.15f);
  ASSERT_TRUE(Shown("Queen"));
  EXPECT_FALSE(Shown("ThroneTrophy"));
  EXPECT_EQ(Current(), "Appear");
  harness->Seconds(0.8f);
  EXPECT_EQ(Current(), "Appear") << "the entrance (1 s) is still playing";
  harness->Seconds(0.4f);
  EXPECT_EQ(Current(), "IdleWithTrophy");
  // The entrance is set up with loop false, so the idle that follows must be started with looping
  // on or she would freeze after one pass.
  EXPECT_TRUE(harness->Get<eng::SkeletonAnimation>("Queen/Skeleton")->state().GetCurrent(0)->loop);
  EXPECT_FALSE(trigger->IsAppearing());
}

// The fish leaving over the wheel: a points bar with two slots in the interface, the wheel (id 2)
// naming the second point, the token in the world and the escalator (id 6) that starts.
const char* kExitScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "UI", "behaviours": [{"type": "UIManager", "isGameInteractionAllowed": true,
      "puzzleUnlockPointsBtn": "UI/HUD/Top/PuzzleUnlockPointsBtn"}],
   "children": [{"name": "HUD", "behaviours": [
       {"type": "Canvas", "sortingOrder": 10}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [{"name": "Top", "behaviours": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [{"name": "PuzzleUnlockPointsBtn", "behaviours": [
           {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [260, 110], "anchoredPosition": [0, -40], "pivot": [0.5, 1]},
           {"type": "Image", "shape": "RoundedRectangle", "color": "#00000040"},
           {"type": "UIPointsController", "numberOfPoints": 2, "puzzlePoint": "PuzzlePointSlot", "spaceBetweenPoints": 20,
            "containerPanel": "UI/HUD/Top/PuzzleUnlockPointsBtn/Points"}],
         "children": [{"name": "Points", "behaviours": [
           {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [220, 80]}]}]}]}]}]},
  {"name": "Wheel", "position": [0, 0], "behaviours": [{"type": "SpinningWheelController", "id": 2}]},
  {"name": "Token", "position": [2, 1], "behaviours": [{"type": "SpriteRenderer", "shape": "Hexagon"}]},
  {"name": "Fish", "layer": "Interactives", "position": [-6, 0], "behaviours": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 0.3}]},
  {"name": "Bee", "layer": "Companion", "position": [6, 0], "behaviours": [
     {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 0.3}]},
  {"name": "Blocker"},
  {"name": "Exit", "position": [0, -3], "behaviours": [
     {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]},
     {"type": "ThrowExitBarrierTrigger", "id": 6, "exitingObject": "Fish", "exitBlocker": "Blocker",
      "exitingObjectLayer": 1024, "wheel": "Wheel", "puzzlePointCollectible": "Token",
      "puzzlePointUICollectible": "PuzzlePointToken"}]}]})";

// Loads the exit scene and records the two events the exit leads to, a point earned and an
// escalator switched, so that the tests can check how often each came as well as its values.
class ThrowExit : public ::testing::Test {
 protected:
  // The subscriptions come after the scene is loaded and has run two frames, so the lists hold
  // nothing raised during start-up.
  void SetUp() override {
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    ASSERT_NE(harness->LoadText("Exit", kExitScene), nullptr);
    harness->Frames(2);
    auto* hub = beehive::GameEvents::current();
    points = hub->onPuzzlePointEarned.Subscribe([this](int id) { earned.push_back(id); });
    switches = hub->onEscalatorSwitchChange.Subscribe([this](int id, bool on) { started.push_back({id, on}); });
  }
  // The handlers write into this fixture's vectors. Members are destroyed in reverse order, so the
  // vectors go before the harness does, and the handlers have to be removed while everything still
  // exists.
  void TearDown() override {
    auto* hub = beehive::GameEvents::current();
    hub->onPuzzlePointEarned.Unsubscribe(points);
    hub->onEscalatorSwitchChange.Unsubscribe(switches);
  }
  // Same idea as for the throne, but the target is (0, -3), the centre of the exit's trigger.
  void MoveIn(const char* path) {
    harness->Find(path)->SetPosition({0, -3, 0});
    harness->Frames(3);
  }
  // Looks only among the direct children of the bar. Null means that no token is in flight, either
  // not yet or no longer, and the tests use that to detect arrival.
  eng::Object* UiToken() {
    eng::Object* bar = harness->Find("UI/HUD/Top/PuzzleUnlockPointsBtn");
    for (eng::Object* c : bar->children())
      if (c->name == "PuzzlePointToken") return c;
    return nullptr;
  }
  // Finds the slot by its point id and not by its place among the children, because the wheel's id
  // 2 is what selects it. Children without a PuzzlePoint are passed over.
  eng::RectTransform* SecondSlot() {
    for (eng::Object* c : harness->Find("UI/HUD/Top/PuzzleUnlockPointsBtn/Points")->children())
      if (auto* p = c->GetBehaviour<beehive::PuzzlePoint>(); p && p->id == 2) return c->GetBehaviour<eng::RectTransform>();
    return nullptr;
  }

  // Declared before the harness so that it is destroyed after it and covers the world's whole
  // life.
  eng::log::Capture log;
  std::unique_ptr<beehive_test::TestWorld> harness;
  eng::Connection points, switches;
  // Both lists keep arrival order and duplicates, so comparing a whole list also proves that
  // nothing was raised twice.
  std::vector<int> earned;
  std::vector<std::pair<int, bool>> started;
};

TEST_F(ThrowExit, TheTokenSpinsIntoThePointsBarThenThePointIsEarnedAndTheEscalatorStarts) {
  // Fetched before the flight because the landing point is worked out from its position and width
  // at the end.
  eng::RectTransform* slot = SecondSlot();
  ASSERT_NE(slot, nullptr);
  MoveIn("Fish");
  EXPECT_FALSE(harness->Find("Blocker")->activeSelf());
  // The odd spelling is part of the text being looked for.
  EXPECT_TRUE(log.Contains("uiTarget RecTransform: "));
  EXPECT_EQ(harness->Find("Token"), nullptr) << "the world token became the interface token";
  eng::Object* token = UiToken();
  ASSERT_NE(token, nullptr);
  // It starts where the world token was on screen.
  const eng::Vec2 expectedScreen = harness->ScreenOf({2, 1});
  EXPECT_NEAR(harness->ScreenPointOfUi(token->Path()).x, expectedScreen.x, 2.0f);
  EXPECT_NEAR(harness->ScreenPointOfUi(token->Path()).y, expectedScreen.y, 2.0f);
  auto* rect = token->GetBehaviour<eng::RectTransform>();
  // Turning is counted from this reading on, not from the first moment of the flight. The 15
  // degree tolerance at the end leaves room for what was missed.
  float lastRotation = token->localRotation(), turned = 0;
  eng::Vec2 landed{};
  float scale = 1;
  // The predicate does the measuring too. While the token exists it stores the latest values and
  // asks for another step; once the token is gone it stops. The variables therefore hold the last
  // state seen before arrival. The 1 s limit leaves room for the 0.75 s flight.
  harness->StepUntil(
      [&] {
        // The token is looked up afresh on every call, and rect is read only when the lookup
        // succeeds, since it belongs to an object that disappears on landing.
        if (eng::Object* t = UiToken()) {
          float r = t->localRotation();
          // Brings the difference into the range from -180 to 180, so passing the wrap-around does
          // not count as a turn backwards: from 350 to 5 gives -345, and adding 360 makes it 15.
          // This needs steps under half a turn; 720 degrees over about 45 frames is some 16 a
          // frame.
          float d = r - lastRotation;
          while (d < -180) d += 360;
          while (d > 180) d -= 360;
          // The sum is signed, so any turning back would lower it.
          turned += d;
          lastRotation = r;
          landed = rect->anchoredPosition;
          scale = t->localScale().x;
          return false;
        }
        return true;
      },
      1.0f);
  EXPECT_EQ(UiToken(), nullptr) << "the interface token is gone on arrival";
  EXPECT_NEAR(landed.x, slot->anchoredPosition.x - 1.5f * slot->sizeDelta.x, 1.0f) << "1.5 slot widths left of its slot";
  EXPECT_NEAR(landed.y, slot->anchoredPosition.y, 1.0f);
  EXPECT_NEAR(scale, 0.6f, 0.02f);
  EXPECT_NEAR(turned, 720.0f, 15.0f) << "two full turns";
  EXPECT_EQ(earned, std::vector<int>{2}) << "the wheel's id names the point";
  // 6 is the id of the exit trigger, not of the wheel, and true means switched on.
  EXPECT_EQ(started, (std::vector<std::pair<int, bool>>{{6, true}}));
  EXPECT_EQ(harness->Find("Fish"), nullptr) << "the fish went after 0.5 s, before the token's 0.75 s flight ended";
}

TEST_F(ThrowExit, TheThrownObjectGoesAfterHalfASecondAndTheTokenFliesOnlyOnce) {
  MoveIn("Fish");
  // With the frames of MoveIn this is about 0.6 s after the entry, past the 0.5 s the fish is
  // given.
  harness->Seconds(0.55f);
  EXPECT_EQ(harness->Find("Fish"), nullptr);
  // About 1.1 s in total, so the 0.75 s flight is over and its point has been counted.
  harness->Seconds(0.5f);
  ASSERT_EQ(earned.size(), 1u);
  MoveIn("Bee");  // another layer: ignored
  harness->Seconds(1);
  EXPECT_EQ(earned.size(), 1u);
  // A second object of the exit's layer: the token is gone, so no second flight and no second point.
  ASSERT_NE(harness->world().LoadSceneFromText("More", R"({"objects": [{"name": "Fish2", "layer": "Interactives",
    "position": [0, -3], "behaviours": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 0.3}]}]})",
                                               eng::LoadSceneMode::Additive),
            nullptr);
  // The second fish was loaded directly onto the exit, with the first scene kept. This wait is
  // longer than a whole flight, so a second point would have arrived by now.
  harness->Seconds(1.5f);
  EXPECT_EQ(earned.size(), 1u);
  EXPECT_EQ(UiToken(), nullptr);
}

}  // namespace

namespace {

// A wheel whose id names no slot of the points bar: no token flies and no point is earned, but the
// exit still lets the thrown object go.
TEST(ThrowExitWithoutSlot, TheObjectStillLeavesButNoPointIsEarned) {
  // Built without the fixture because the scene text has to be changed before it is loaded. The
  // harness is declared first, so it outlives the list that the handler fills.
  beehive_test::TestWorld harness(beehive_test::kEverything, beehive_test::ShippedContentDir());
  harness.quitAtEnd = true;
  std::string scene = kExitScene;
  // The type name is part of the search text so that only the wheel's id is replaced. It must
  // match the scene character for character: if it is not found, replace throws std::out_of_range.
  const std::string wheel = R"("SpinningWheelController", "id": 2})";
  // The bar has two points, so no slot answers to 5.
  scene.replace(scene.find(wheel), wheel.size(), R"("SpinningWheelController", "id": 5})");
  ASSERT_NE(harness.LoadText("Exit", scene), nullptr);
  harness.Frames(2);
  std::vector<int> earned;
  auto* hub = beehive::GameEvents::current();
  eng::Connection c = hub->onPuzzlePointEarned.Subscribe([&](int id) { earned.push_back(id); });
  harness.Find("Fish")->SetPosition({0, -3, 0});
  // Long enough for both the 0.5 s departure and a 0.75 s flight, so an empty list means that no
  // point came, not that it is still on its way.
  harness.Seconds(1.5f);
  // The handler holds a reference to a local list, so it is removed before the test ends.
  hub->onPuzzlePointEarned.Unsubscribe(c);
  EXPECT_TRUE(earned.empty());
  EXPECT_NE(harness.Find("Token"), nullptr) << "the world token stays where it is";
  EXPECT_EQ(harness.Find("Fish"), nullptr);
  EXPECT_FALSE(harness.Find("Blocker")->activeSelf());
}

}  // namespace
