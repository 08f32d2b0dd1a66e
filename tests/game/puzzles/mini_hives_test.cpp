// The mini hive row, dragged through the input layer: growth, the performance, the row's completion.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/interactives_input_links.h"
#include "game/input/interactives_input_manager.h"
#include "game/core/game_events.h"
#include "game/puzzles/hive_mini.h"
#include "game/puzzles/hive_mini_state_manager.h"
#include "game/puzzles/mini_hives_controller.h"
#include "game/puzzles/mini_hives_links.h"
#include "support/world_harness.h"

namespace puzzletest {
namespace {

using beehive::HiveMiniStateManager;
using beehive::InteractivesInputLinks;
using beehive::InteractivesInputManager;
using beehive::MiniHivesController;
using beehive::MiniHivesLinks;

// Two hives whose tops (the dragged colliders) rest at y = 0 and are full at y = 2, a rotator handle
// that the finished row shows.
constexpr const char* kScene = R"({"objects": [
    {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
    {"name": "Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
    {"name": "InputReader", "behaviours": [{"type": "InputReader"}]},
    {"name": "InteractivesInputManager", "behaviours": [{"type": "InteractivesInputManager"}]},
    {"name": "UIManager", "behaviours": [{"type": "UIManager", "isGameInteractionAllowed": true}]},
    {"name": "Honey1", "position": [-3, -1], "behaviours": [{"type": "SpriteRenderer", "size": [1, 1]}]},
    {"name": "Honey2", "position": [3, -1], "behaviours": [{"type": "SpriteRenderer", "size": [1, 1]}]},
    {"name": "Ray1", "behaviours": [{"type": "HiveMiniTopEffectsController"}]},
    {"name": "Hive1", "tag": "DragStretch", "position": [-3, 0], "behaviours": [
        {"type": "BoxCollider2D", "size": [1.2, 1.2]},
        {"type": "HiveMiniStateManager", "id": 21, "bhTop": "Hive1", "honey": "Honey1", "rayBallContainer": "Ray1",
         "maxHeight": 2, "isDragEnd": true, "movementSpeed": 4}]},
    {"name": "Hive2", "tag": "DragStretch", "position": [3, 0], "behaviours": [
        {"type": "BoxCollider2D", "size": [1.2, 1.2]},
        {"type": "HiveMiniStateManager", "id": 22, "bhTop": "Hive2", "honey": "Honey2",
         "maxHeight": 2, "isDragEnd": true, "movementSpeed": 4}]},
    {"name": "Row", "behaviours": [{"type": "MiniHivesController", "Hives": ["Hive1", "Hive2"]}]},
    {"name": "RotatorHandle"}
  ]})";

// Drags hives with a simulated finger. The links to the rest of the game are static functions, so
// SetUp replaces them with ones that read this fixture and TearDown puts the old ones back.
class MiniHives : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied before anything is replaced; the order of the three values must match the members of
    // Saved.
    saved = {InteractivesInputLinks::miniHiveAnimationAllowed, MiniHivesLinks::rotatorHandle,
             MiniHivesLinks::playRotatorHandlePop};
    // Reads the fixture's flag at the moment of the call, so a test can forbid dragging half way
    // through by setting allowed to false.
    InteractivesInputLinks::miniHiveAnimationAllowed = [this] { return allowed; };
    // The harness does not exist yet at this point. The lookup happens when the function is
    // called, by which time the scene is there.
    MiniHivesLinks::rotatorHandle = [this] { return harness->Find("RotatorHandle"); };
    MiniHivesLinks::playRotatorHandlePop = [this](eng::Object&) { ++pops; };
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, "", beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    ASSERT_NE(harness->LoadText("Hives", kScene), nullptr);
    harness->Frames(2);
    // Hidden after the first frames, so that finding it active later means the finished row has
    // shown it.
    harness->Find("RotatorHandle")->SetActive(false);
  }
  void TearDown() override {
    // The replaced functions capture this fixture and look into the harness. The world is
    // destroyed before they are swapped back, so it ends with the same links it ran with.
    harness.reset();
    InteractivesInputLinks::miniHiveAnimationAllowed = saved.allowed;
    MiniHivesLinks::rotatorHandle = saved.handle;
    MiniHivesLinks::playRotatorHandlePop = saved.pop;
  }
  HiveMiniStateManager* Hive(const char* name) { return harness->Get<HiveMiniStateManager>(name); }
  float TopY(const char* name) { return harness->Find(name)->localPosition().y; }
  // The finger goes up from a hive's top, slowly enough for the top to stay under it.
  void PullUp(float x, float to, bool release = true) {
    // Presses at y = 0, where a resting top is; the collider is 1.2 high and reaches from -0.6 to
    // 0.6. A hive that is still raised by more than 0.6 would be missed, so it has to be pressed
    // by hand higher up.
    harness->Press({x, 0});
    harness->Frame();
    // Twenty equal steps with a frame after each: for a pull to 2.6 that is 0.13 a frame. One jump
    // to the end would leave the top behind the finger.
    for (int i = 1; i <= 20; ++i) {
      harness->Move({x, to * static_cast<float>(i) / 20.f});
      harness->Frame();
    }
    if (release) {
      harness->Release({x, to});
      harness->Frame();
    }
  }

  struct Saved {
    std::function<bool()> allowed;
    std::function<eng::Object*()> handle;
    std::function<void(eng::Object&)> pop;
  } saved;
  bool allowed = true;
  int pops = 0;
  std::unique_ptr<beehive_test::TestWorld> harness;
};

TEST_F(MiniHives, ADraggedHiveGrowsToItsMaximumPerformsAndSinksBack) {
  // Pulls past the maximum of 2 and keeps the finger down, so it is the hive's own limit that
  // stops it and not the release.
  PullUp(-3, 2.6f, false);
  EXPECT_GE(TopY("Hive1"), 2);
  EXPECT_LT(TopY("Hive1"), 2.5f) << "the height test stops the growth just above the maximum";
  EXPECT_TRUE(Hive("Hive1")->isMaxHeight);
  // The honey starts 1 high with the top at 0, so its height is 1 plus the top's: a top at 2.1
  // means honey 3.1 high.
  EXPECT_NEAR(harness->Get<eng::SpriteRenderer>("Honey1")->size.y, 1 + TopY("Hive1"), 1e-3f)
      << "the honey grows with the top";
  EXPECT_TRUE(harness->Find("Ray1")->activeSelf());
  harness->Release({-3, 2.6f});
  // Full for 0.5 s + 0.75 s, then down again.
  harness->Seconds(1.0f);
  EXPECT_TRUE(Hive("Hive1")->isMaxHeight);
  // The two stages at the top add up to 1.25 s. The check after 1.0 s falls inside them, and this
  // one, at 1.4 s, after them.
  harness->Seconds(0.4f);
  EXPECT_FALSE(Hive("Hive1")->isMaxHeight);
  harness->Seconds(3);
  EXPECT_LT(TopY("Hive1"), 0.05f);
  // The states are members of the manager itself, so comparing addresses tells which one is
  // current.
  EXPECT_EQ(Hive("Hive1")->currentState, &Hive("Hive1")->IdleState);
  harness->Seconds(1);
  EXPECT_FALSE(harness->Find("Ray1")->activeSelf()) << "the ray and ball hide after the performance";
  EXPECT_FALSE(harness->Find("RotatorHandle")->activeSelf()) << "one full hive of two does not finish the row";
}

TEST_F(MiniHives, AFingerMovingDownOrADragOutsideItsTimeGrowsNothing) {
  harness->Press({-3, 0});
  harness->Frame();
  for (int i = 1; i <= 10; ++i) {
    // Each step goes 0.05 further down, half a unit in all, so the finger is still within the
    // collider when it is let go. What keeps the hive from growing is the direction, not a lost
    // grip.
    harness->Move({-3, -0.05f * static_cast<float>(i)});
    harness->Frame();
  }
  harness->Release({-3, -0.5f});
  harness->Frames(5);
  EXPECT_LE(TopY("Hive1"), 0.001f);

  allowed = false;
  eng::log::Capture cap;
  // The same pull that fills a hive in the other tests, so a top left at exactly 0 is due to the
  // refusal. The empty id afterwards shows that no drag was begun.
  PullUp(3, 2.6f);
  EXPECT_TRUE(cap.Contains("Mini hive drag isn't allowed"));
  EXPECT_EQ(TopY("Hive2"), 0);
  EXPECT_FALSE(InteractivesInputManager::CurrentlyDraggedId);
}

TEST_F(MiniHives, BothHivesFullAtOnceShowTheRotatorHandleAndLaterDragsSinkStraightBack) {
  PullUp(-3, 2.6f);
  harness->Frames(6);  // well inside the first hive's 1.25 s at the top
  // One pull takes 22 frames, so with the 6 between them the second hive fills roughly half a
  // second after the first, which is then still within its 1.25 s at the top. The row counts as
  // done only when both are full together.
  PullUp(3, 2.6f);
  harness->Frames(2);
  EXPECT_TRUE(MiniHivesController::isDone);
  EXPECT_TRUE(harness->Find("RotatorHandle")->activeSelf());
  EXPECT_EQ(pops, 1);
  harness->Seconds(5);
  // Done: a new drag enters growing and drops at once.
  PullUp(-3, 1.5f);
  // The finger went up to 1.5, yet the top stays below 0.3, as a finished row lets a hive drop as
  // soon as it starts to grow.
  EXPECT_LT(TopY("Hive1"), 0.3f);
  EXPECT_EQ(pops, 1);
}

TEST_F(MiniHives, TheSecondHiveTooLateLeavesTheRowUnfinished) {
  PullUp(-3, 2.6f);
  // Longer than the 1.25 s at the top, so the first hive is no longer full when the second gets
  // there. Having been full once is not enough for the row.
  harness->Seconds(1.6f);  // the first hive has stopped performing
  PullUp(3, 2.6f);
  harness->Frames(2);
  EXPECT_TRUE(Hive("Hive2")->isMaxHeight);
  EXPECT_FALSE(MiniHivesController::isDone);
  EXPECT_FALSE(harness->Find("RotatorHandle")->activeSelf());
}

TEST_F(MiniHives, AHiveHeldTooLongEndsItsOwnDragAndASinkingHiveCanBeCaughtAgain) {
  // Up a little and held still: the drag times out after maxDragTime.
  harness->Press({-3, 0});
  harness->Frame();
  for (int i = 1; i <= 5; ++i) {
    harness->Move({-3, 0.1f * static_cast<float>(i)});
    harness->Frame();
  }
  // 21 is the id of Hive1 in the scene, which shows that the drag is running before the wait that
  // ends it.
  EXPECT_EQ(InteractivesInputManager::CurrentlyDraggedId, 21);
  eng::log::Capture cap;
  harness->Seconds(3.1f);
  EXPECT_TRUE(cap.Contains("Brick Drag timer maxed"));
  EXPECT_FALSE(InteractivesInputManager::CurrentlyDraggedId);
  // The drag has ended by itself while the finger was still down. Letting go here gives the next
  // pull a fresh press.
  harness->Release({-3, 0.5f});
  harness->Frame();

  // Up again, released, and caught while sinking: it grows on from where it was.
  PullUp(-3, 1.2f);
  harness->Frames(3);
  const float sinking = TopY("Hive1");
  // Above 0.6 the 1.2 high collider no longer covers y = 0, and below 1.2 the top has begun to
  // sink. Both must hold for the next press to be a catch in mid-fall.
  ASSERT_GT(sinking, 0.6f);
  ASSERT_LT(sinking, 1.2f);
  // Pressed at the top's present height, because the collider has moved up with it.
  harness->Press({-3, sinking});
  harness->Frame();
  harness->Move({-3, sinking + 0.2f});
  harness->Frame();
  EXPECT_EQ(Hive("Hive1")->currentState, &Hive("Hive1")->GrowingState);
  harness->Move({-3, sinking + 0.4f});
  harness->Frames(1);
  // Growth goes on from the height at which the hive was caught; a restart from the bottom would
  // leave the top below this.
  EXPECT_GT(TopY("Hive1"), sinking + 0.1f);
  harness->Release({-3, sinking + 0.4f});
  harness->Frame();
}

}  // namespace
}  // namespace puzzletest

namespace puzzletest {
namespace {

// The physics-step variant, which the input does not route (it reads hive ids from HiveMiniStateManager):
// driven by the hub's drag events, it grows with the finger until just past its maxHeight, stays full
// until its end sequence after the release has run, and sinks back.
TEST(HiveMiniVariant, FullAtTheTopUntilItsEndSequenceThenSinksBack) {
  beehive_test::TestWorld w(beehive_test::kEverything, "", beehive_test::ShippedContentDir());
  w.quitAtEnd = true;
  ASSERT_NE(w.LoadText("Variant", R"({"objects": [
    {"name": "Honey", "behaviours": [{"type": "SpriteRenderer", "size": [1, 1]}]},
    {"name": "Top", "behaviours": [
        {"type": "HiveMini", "id": 51, "bhTop": "Top", "honey": "Honey", "maxHeight": 1.5, "movementSpeed": 5}]}
  ]})"), nullptr);
  w.Frames(2);
  auto* hive = w.Get<beehive::HiveMini>("Top");
  eng::Object* top = w.Find("Top");
  auto* hub = beehive::GameEvents::current();
  hub->StartDrag(51, eng::Vec3{0, 0, 0});
  // No hive has the id 52. Its drag runs alongside with a finger far down at -5, so a hive that
  // ignored ids would be pulled off its course.
  hub->StartDrag(52, eng::Vec3{0, 0, 0});  // another hive's
  for (int i = 1; i <= 40; ++i) {
    // Rises by 0.0625 a frame and passes the maximum of 1.5 at the 24th step. The other 16 steps
    // go on to 2.5, while the top has to stop below 1.8.
    hub->PerformDrag(51, eng::Vec3{0, 2.5f * static_cast<float>(i) / 40.f, 0});
    hub->PerformDrag(52, eng::Vec3{0, -5, 0});
    w.Frame();
  }
  EXPECT_TRUE(hive->isMaxHeight);
  EXPECT_GT(top->localPosition().y, 1.5f);
  EXPECT_LT(top->localPosition().y, 1.8f);
  eng::log::Capture cap;
  // The message is looked for straight after this call, with no frame between, so the hive answers
  // the release within the event itself.
  hub->EndDrag(51);
  EXPECT_TRUE(cap.Contains("it can't be dragged"));
  w.Seconds(1.5f);
  EXPECT_TRUE(hive->isMaxHeight);
  // Together with the wait before, 2.5 s since the release. The hive is still full at 1.5 s, so
  // both the end of its sequence and the way down have to fit into this last second.
  w.Seconds(1.0f);
  EXPECT_FALSE(hive->isMaxHeight);
  EXPECT_LT(top->localPosition().y, 0.05f);
}

}  // namespace
}  // namespace puzzletest
