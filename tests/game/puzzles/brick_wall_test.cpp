// The brick wall and the fish on a small scene of their own, played through the input layer: bricks
// pulled out of the wall and springing back, the wall counting the pulls and restoring itself after
// inactivity, the fish woken only when the wall allows it and leaping onto the belt.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/input/interactives_input_manager.h"
#include "engine/physics/box_collider2d.h"
#include "game/puzzles/brick_drag_drop.h"
#include "game/puzzles/brick_state_manager.h"
#include "game/puzzles/brick_wall_controller.h"
#include "game/puzzles/fish_controller.h"
#include "game/puzzles/throw.h"
#include "shaft_puzzle_scene.h"
#include "support/world_harness.h"

namespace {

using beehive::BrickDragDrop;
using beehive::BrickWallController;
using beehive::FishController;
using beehive::InteractivesInputManager;

// Counts matching log entries, not occurrences: text found twice in one entry adds one. Tests take
// a count before and after an action where Contains would not do, since an entry from earlier in
// the test stays in the capture.
std::size_t Lines(const eng::log::Capture& log, const std::string& text) {
  std::size_t n = 0;
  for (const std::string& t : log.Texts())
    if (t.find(text) != std::string::npos) ++n;
  return n;
}

// Receives the hub's events and keeps them in arrival order, so a test can check who came first as
// well as what came. The hub calls back through a pointer to this object, so it has to stay alive
// until TearDown has unsubscribed it.
struct WallEvents {
  std::vector<int> returned;
  std::vector<std::pair<int, bool>> moving;
  int fishActivated = 0;
  std::vector<bool> solved;
  void Returned(int id, bool) { returned.push_back(id); }
  void Moving(int id, bool m) { moving.push_back({id, m}); }
  void Activated() { ++fishActivated; }
  void Solved(bool s) { solved.push_back(s); }
};

class BrickWall : public ::testing::Test {
 protected:
  void SetUp() override {
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    ASSERT_NE(harness->LoadText("Wall", shafttest::WallScene()), nullptr);
    harness->Frames(2);
    wall = harness->Get<BrickWallController>("BrickWall");
    fish = harness->Get<FishController>("Fish");
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(fish, nullptr);
    // The test level has no game manager to hand the sound player over.
    auto* sounds = harness->Get<beehive::SFXManager>("Sounds");
    fish->sfxManager = sounds;
    for (int id : {31, 32, 33, 34}) Brick(id).sfxManager = sounds;
    // Subscribed after the scene has loaded and run its two frames, so the lists hold what happens
    // from here on and not what the start-up raised.
    auto* hub = beehive::GameEvents::current();
    hub->onBrickReturned.Subscribe(&events, &WallEvents::Returned);
    hub->onBrickMoving.Subscribe(&events, &WallEvents::Moving);
    hub->onFishActivated.Subscribe(&events, &WallEvents::Activated);
    hub->onFishPuzzleSolved.Subscribe(&events, &WallEvents::Solved);
  }
  void TearDown() override {
    // gtest runs TearDown even when an ASSERT in SetUp failed, so a hub may not exist at this
    // point and the pointer is checked first. Unsubscribing comes before the world goes, while the
    // hub is still there to be reached.
    if (auto* hub = beehive::GameEvents::registered()) {
      hub->onBrickReturned.Unsubscribe(&events, &WallEvents::Returned);
      hub->onBrickMoving.Unsubscribe(&events, &WallEvents::Moving);
      hub->onFishActivated.Unsubscribe(&events, &WallEvents::Activated);
      hub->onFishPuzzleSolved.Unsubscribe(&events, &WallEvents::Solved);
    }
    harness.reset();
    // The flag is static and outlives the world. Left at true by the test that solves the puzzle,
    // it would carry over into the next test in the same process.
    FishController::isFishPuzzleSolved = false;
  }
  // Looks the brick up by path on each call, for example "BrickWall/Brick31" for 31. The result is
  // dereferenced unchecked, so the id must be one of the scene's bricks.
  BrickDragDrop& Brick(int id) { return *harness->Get<BrickDragDrop>("BrickWall/Brick" + std::to_string(id)); }
  eng::Vec3 At(int id) { return Brick(id).object().position(); }
  // The tests read this input manager flag as the wall's block on the fish: true while a tap must
  // not wake it.
  bool FishBlocked() { return InteractivesInputManager::instance()->isDragRigidBodyClicked; }
  // A finger pulls the brick 1.2 up over 0.3 s and lets go.
  void Pull(int id) {
    // The grip point is read at the time of the call, so a brick that has already fallen is
    // grabbed where it lies and not at its old place in the wall.
    const eng::Vec3 p = At(id);
    harness->Drag({p.x, p.y}, {p.x, p.y + 1.2f}, 18);
  }
  void WaitForThePreparedWall() {
    // Waits for the wall's own flag instead of a fixed time. The second added to the delay is
    // slack for the timeout.
    ASSERT_TRUE(harness->StepUntil([&] { return wall->isBrickWallFull; }, BrickWallController::kFirstPrepareDelay + 1));
  }

  // Created with the fixture, before SetUp builds the world, so messages from loading are captured
  // too. It is not emptied when a test calls SetUp again, and neither is events.
  eng::log::Capture log;
  std::unique_ptr<beehive_test::TestWorld> harness;
  // Both pointers are borrowed from the world: null until SetUp finds them, and not to be used
  // once the harness has been reset.
  BrickWallController* wall = nullptr;
  FishController* fish = nullptr;
  WallEvents events;
};

TEST_F(BrickWall, ABrickUnderAnotherOnlyTwitchesAndStartsTheWallsClock) {
  const eng::Vec3 before = At(31);
  harness->Press({before.x, before.y});
  harness->Frame();
  // A small first move, looked at within two frames, catches the twitch while it lasts. The clip
  // clears TouchOn by itself, so a check after the long pull below would come too late.
  harness->Move({before.x, before.y + 0.2f});
  harness->Frames(2);
  EXPECT_TRUE(Brick(31).object().Find("Body")->GetBehaviour<eng::Animator>()->GetBool("TouchOn")) << "it twitches";
  harness->Move({before.x, before.y + 1.2f});
  harness->Frames(10);
  harness->Release({before.x, before.y + 1.2f});
  harness->Frames(20);
  EXPECT_NEAR(At(31).y, before.y, 1e-3f) << "brick 33 still sits on it";
  EXPECT_TRUE(Brick(31).brick.isInPlace);
  EXPECT_TRUE(Brick(31).isDragEnd);
  EXPECT_FALSE(Brick(31).object().Find("Body")->GetBehaviour<eng::Animator>()->GetBool("TouchOn"))
      << "the touch clip's event ends the twitch";
  EXPECT_TRUE(wall->brickWallUnlocked) << "the touch alone unlocks the inactivity clock";
  EXPECT_TRUE(log.Contains("Playing clip 'BeehiveBricksSFX_BrickDrag")) << "and plays the drag sound";
  EXPECT_FALSE(InteractivesInputManager::CurrentlyDraggedId);
  // The list was empty at the start of the test, so this covers the whole gesture: a refused pull
  // raises no moving event.
  EXPECT_TRUE(events.moving.empty());
}

TEST_F(BrickWall, ABrickHeldKeepsTheOthersStillAndFallsThroughTheWallWhenLetGo) {
  const eng::Vec3 top = At(33), other = At(34);
  harness->Press({top.x, top.y});
  harness->Frame();
  // The same 1.2 in 18 frames as Pull, but written out because Pull lets go at the end and this
  // test needs the finger to stay down.
  for (int i = 1; i <= 18; ++i) {
    harness->Move({top.x, top.y + 1.2f * i / 18});
    harness->Frame();
  }
  // The brick hangs on a spring and trails the finger. These frames let it catch up, and the check
  // below still asks for 0.8 of the 1.2 units.
  harness->Frames(20);
  ASSERT_EQ(InteractivesInputManager::CurrentlyDraggedId, std::optional<int>(33));
  EXPECT_GT(At(33).y, top.y + 0.8f) << "the spring lifts it towards the finger";
  EXPECT_NEAR(At(33).x, top.x, 0.05f) << "in its own column";
  EXPECT_NE(Brick(33).dragJoint(), nullptr);
  EXPECT_TRUE(Brick(33).wings->activeSelf());

  // A second finger on the neighbour while the first still holds brick 33.
  beehive::GameEvents::current()->StartDrag(34, other);
  // Both events go straight to the hub, past the input layer, so the refusal cannot be credited to
  // the input layer's own filtering. Brick 34 has nothing on it, which leaves the drag held by
  // brick 33 as the reason it stays.
  beehive::GameEvents::current()->PerformDrag(34, other + eng::Vec3{0, 1.5f, 0});
  harness->Frames(20);
  EXPECT_NEAR(At(34).y, other.y, 1e-3f);
  EXPECT_TRUE(Brick(34).isDragEnd);
  EXPECT_TRUE(Brick(34).brick.isInPlace);
  EXPECT_EQ(InteractivesInputManager::CurrentlyDraggedId, std::optional<int>(33));

  harness->Release({top.x, top.y + 1.2f});
  harness->Frame();
  EXPECT_FALSE(InteractivesInputManager::CurrentlyDraggedId);
  EXPECT_EQ(Brick(33).dragJoint(), nullptr);
  // Asserted before the optional is dereferenced on the next line. The set names brick 31 although
  // that brick has not left its place.
  ASSERT_TRUE(Brick(33).waitingFor.has_value());
  EXPECT_EQ(*Brick(33).waitingFor, std::set<int>{31}) << "it waits for the brick it rested on";
  // -3.5 is a height passed on the way down. The extra second then lets the brick come to rest
  // before its height on the floor is compared.
  ASSERT_TRUE(harness->StepUntil([&] { return At(33).y < -3.5f; }, 3)) << "it drops through the plinth";
  harness->Seconds(1);
  EXPECT_NEAR(At(33).y, -3.7f, 0.05f) << "and lands on the floor";
  EXPECT_FALSE(Brick(31).HasBricksAbove()) << "the brick below is free now";
}

TEST_F(BrickWall, EveryBrickPulledOnceFreesTheFishUntilTheWallRestoresItselfLowestFirst) {
  WaitForThePreparedWall();
  ASSERT_EQ(wall->availableBricks->size(), 4u);
  // Before any pull the parked bee lets the fish wake.
  harness->TapObject("Fish");
  // The same 0.4 s follows each tap on the fish in this test, whether a wake is expected or
  // refused, so a refusal is not just a look taken too early.
  harness->Seconds(0.4f);
  EXPECT_EQ(events.fishActivated, 1);

  struct Step {
    int brick;
    bool fishBlockedAfter;
  };
  // The upper bricks go first, because 31 lies under 33 and 32 under 34, and a covered brick does
  // not move. The fish stays blocked after three pulls and is freed by the fourth, when no
  // available brick is left.
  const Step steps[] = {{33, true}, {34, true}, {31, true}, {32, false}};
  for (const Step& s : steps) {
    Pull(s.brick);
    harness->Seconds(0.3f);
    EXPECT_FALSE(Brick(s.brick).brick.isInPlace) << s.brick;
    EXPECT_EQ(FishBlocked(), s.fishBlockedAfter) << "after pulling " << s.brick;
    if (s.fishBlockedAfter) {
      // Compared with the count just before the tap, which already includes the wake from before
      // the first pull.
      const int before = events.fishActivated;
      harness->TapObject("Fish");
      harness->Seconds(0.4f);
      EXPECT_EQ(events.fishActivated, before) << "the fish is blocked after pulling " << s.brick;
    }
  }
  EXPECT_TRUE(wall->availableBricks->empty());
  // A pulled brick cannot be pulled again in this cycle.
  const float fallen = At(33).y;
  // The finger goes down on the brick where it fell, so the gesture does reach it and the refusal
  // comes from the cycle, not from a missed touch.
  Pull(33);
  harness->Seconds(0.3f);
  EXPECT_NEAR(At(33).y, fallen, 0.05f);

  harness->TapObject("Fish");
  harness->Seconds(0.4f);
  // One wake before the first pull and one now. The three taps between the pulls added none.
  EXPECT_EQ(events.fishActivated, 2) << "every brick pulled: the fish can be woken";

  // Left alone for the inactivity limit, the wall blocks the fish and flies the bricks home.
  ASSERT_TRUE(harness->StepUntil([&] { return wall->autoRestoreActive; }, 6));
  EXPECT_TRUE(FishBlocked());
  ASSERT_TRUE(harness->StepUntil([&] { return events.returned.size() == 4; }, 6));
  EXPECT_EQ(events.returned, (std::vector<int>{31, 32, 33, 34})) << "lowest first, equal heights in wall order";
  for (int id : {31, 32, 33, 34}) {
    EXPECT_TRUE(Brick(id).brick.isInPlace) << id;
    // Compared exactly, while the checks on falling bricks allow a tolerance: a restored brick has
    // to sit on its stored position itself, or small errors could add up over the cycles.
    EXPECT_EQ(At(id), Brick(id).brick.initialPosition) << id;
    EXPECT_EQ(Brick(id).object().layer, Brick(id).brick.initialLayer) << id;
    EXPECT_EQ(Brick(id).object().GetBehaviour<eng::Rigidbody2D>()->bodyType, eng::BodyType::Kinematic) << id;
    EXPECT_FALSE(Brick(id).wings->activeSelf()) << id;
  }
  EXPECT_EQ(Lines(log, "Playing clip 'BeehiveBricksSFX_BrickInPlace"), 4u) << "each settles with its sound";
  // Each upper brick heard its lower brick come back.
  EXPECT_TRUE(log.Contains("Brick 33 got confirmation that brick 31 returned."));
  EXPECT_TRUE(log.Contains("Brick 34 got confirmation that brick 32 returned."));
  // The pulls may have put entries of their own into the list, so just its last two are taken.
  // They belong to the upper bricks, which come home after the lower ones.
  const std::vector<std::pair<int, bool>> backDown(events.moving.end() - 2, events.moving.end());
  EXPECT_EQ(backDown, (std::vector<std::pair<int, bool>>{{33, false}, {34, false}}));

  // The fourth return event can arrive while the restore is still running, so its end is waited
  // for separately before the new cycle is checked.
  ASSERT_TRUE(harness->StepUntil([&] { return !wall->autoRestoreActive; }, 3));
  EXPECT_EQ(wall->availableBricks->size(), 4u) << "a new pull cycle";
  EXPECT_TRUE(FishBlocked()) << "until every brick has been pulled again";
  for (int id : {31, 32, 33, 34}) EXPECT_TRUE(Brick(id).brick.isDraggable) << id;
  Pull(33);
  harness->Seconds(0.3f);
  EXPECT_FALSE(Brick(33).brick.isInPlace) << "pullable again";
}

TEST_F(BrickWall, TheWallRestoresEvenWithNothingDisplaced) {
  WaitForThePreparedWall();
  Pull(31);  // blocked by 33: the touch unlocks the clock, nothing moves
  // The first preparation has logged this line already, so the restore is recognised by one more
  // entry and not by the text being there.
  const std::size_t prepared = Lines(log, "Brick wall ready for removing bricks");
  // The two looks lie on either side of the 5 s limit: 4.5 s and 5.1 s after the release, or about
  // 4.8 s and 5.4 s after the finger came down, as the pull takes 0.3 s.
  harness->Seconds(4.5f);
  EXPECT_EQ(Lines(log, "Brick wall ready for removing bricks"), prepared);
  harness->Seconds(0.6f);
  EXPECT_EQ(Lines(log, "Brick wall ready for removing bricks"), prepared + 1) << "5 s after the touch";
  // With no brick to fly home the restore is over by the time of this look, and no return event is
  // raised for bricks that were in place all along.
  EXPECT_FALSE(wall->autoRestoreActive);
  EXPECT_TRUE(events.returned.empty());
}

TEST_F(BrickWall, TheWokenFishLeapsOntoTheBeltAndItsWayOutSolvesThePuzzleForGood) {
  harness->TapObject("Fish");
  harness->Seconds(0.4f);
  ASSERT_TRUE(fish->isFishActivated);
  EXPECT_EQ(fish->rb->bodyType, eng::BodyType::Dynamic);
  // An awake fish has a third of its mass. The full mass comes back when it settles, which is
  // checked further down.
  EXPECT_FLOAT_EQ(fish->rb->mass, fish->rbInitialMass / 3);
  harness->DoubleTapObject("Fish");
  ASSERT_TRUE(harness->StepUntil([&] { return FishController::isFishPuzzleSolved; }, 3)) << "it lands on the belt";
  EXPECT_TRUE(log.Contains("Playing clip 'DeRuruzuSFX_Fly")) << "the leap's sound";
  EXPECT_TRUE(events.solved.empty()) << "announced only on its way out";
  ASSERT_TRUE(harness->StepUntil([&] { return !events.solved.empty(); }, 8)) << "the belt carries it off";
  EXPECT_EQ(events.solved, std::vector<bool>{true});
  EXPECT_TRUE(wall->isFishPuzzleSolved);
  EXPECT_FALSE(FishBlocked());

  // A second later its arc is the exit arc.
  harness->Seconds(1.1f);
  // Kept as a reference because the second leap is measured on the same component after the arc
  // has been changed.
  const beehive::Throw& arc = *fish->object().GetBehaviour<beehive::Throw>();
  EXPECT_FLOAT_EQ(arc.arcHeight, fish->throwArchHeightOnExit);
  EXPECT_FLOAT_EQ(arc.throwDuration, fish->throwDuration);
  EXPECT_FLOAT_EQ(fish->rb->mass, fish->rbInitialMass);

  // The wall takes no more drags.
  harness->Seconds(3);
  const eng::Vec3 top = At(33);
  Pull(33);
  harness->Seconds(0.3f);
  // Brick 33 has nothing on top and could be pulled before, so it is the solved puzzle that holds
  // it now.
  EXPECT_NEAR(At(33).y, top.y, 1e-3f);
  EXPECT_TRUE(Brick(33).brick.isInPlace);

  // Woken and leaping again, it flies the exit arc: its height over the straight line and its duration.
  harness->TapObject("Fish");
  harness->Seconds(0.4f);
  ASSERT_TRUE(fish->isFishActivated) << "a solved fish wakes on a tap";
  const eng::Vec3 target = harness->Find("FishBeltPoint")->position();
  harness->DoubleTapObject("Fish");
  // Measuring has to begin on a frame in which the throw is running, since the start point read
  // next is the base of the straight line.
  ASSERT_TRUE(harness->StepUntil([&] { return arc.IsThrowing(); }, 1));
  const eng::Vec3 start = fish->object().position();
  float highest = 0;
  int frames = 0;
  // The cap of 300 frames ends the loop if the fish does not land, so a failure shows in the
  // checks below and not as a hang.
  while (arc.IsThrowing() && frames < 300) {
    harness->Frame();
    ++frames;
    const eng::Vec3 p = fish->object().position();
    // The share of the horizontal way covered. From (0, 0) to (4, 2) with the fish at (2, 3), t is
    // 0.5, the straight line is at height 1 there, and the fish is 2 above it.
    const float t = (p.x - start.x) / (target.x - start.x);
    if (t > 0 && t < 1) highest = std::max(highest, p.y - (start.y + (target.y - start.y) * t));
  }
  EXPECT_NEAR(highest, fish->throwArchHeightOnExit, 0.1f);
  // Time is counted in whole frames and the throw was already running when counting began, hence
  // the three frames of slack.
  EXPECT_NEAR(frames * beehive_test::kFrame, fish->throwDuration, 3 * beehive_test::kFrame);
}

TEST_F(BrickWall, AFishWokenTwiceOrJumpingStaysLightForAnotherActiveTime) {
  struct Case {
    const char* name;
    bool jumpInstead;
  } cases[] = {{"TappedAgain", false}, {"Jumped", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest sets the fixture up once per test, so each case rebuilds the world by hand. Without
    // this the second case would begin with the fish of the first.
    TearDown();
    SetUp();
    fish->throwTarget.Reset();  // a jump in place
    harness->TapObject("Fish");
    harness->Seconds(2.0f);
    ASSERT_TRUE(fish->isFishActivated);
    if (c.jumpInstead) harness->DoubleTapObject("Fish");
    else harness->TapObject("Fish");
    harness->Seconds(2.5f);  // 4.5 s after the first wake, past its 3 s + 0.5 s
    EXPECT_TRUE(fish->isFishActivated) << "the active time started over";
    // Started over at 2 s, the 3.5 s end at about 5.5 s. The wait runs from 4.5 s to 6.5 s and so
    // includes that moment.
    ASSERT_TRUE(harness->StepUntil([&] { return !fish->isFishActivated; }, 2));
    EXPECT_FLOAT_EQ(fish->rb->mass, fish->rbInitialMass);
    EXPECT_FALSE(fish->fishJumpAllowed);
    // A settled fish refuses to jump.
    const std::size_t jumps = Lines(log, "Fish jumps");
    // Raised on the hub directly, so the fish itself has to refuse. The count is compared with the
    // one before because the capture spans both cases and the jumping case has logged this text
    // already.
    beehive::GameEvents::current()->FishJumps();
    EXPECT_EQ(Lines(log, "Fish jumps"), jumps);
  }
}

}  // namespace

namespace {

// The stand-alone state-machine brick, driven by the drag events alone.
TEST(StateMachineBrick, RisesWhileDraggedThenDropsAndStaysDropped) {
  beehive_test::TestWorld harness;
  ASSERT_NE(harness.LoadText("B", R"({"objects": [{"name": "Brick", "position": [0, 1], "behaviours": [
      {"type": "BoxCollider2D", "size": [1, 0.5]}, {"type": "BrickStateManager", "id": 7}]}]})"),
            nullptr);
  harness.Frame();
  auto* brick = harness.Get<beehive::BrickStateManager>("Brick");
  ASSERT_NE(brick, nullptr);
  auto* collider = harness.Get<eng::BoxCollider2D>("Brick");
  auto* hub = beehive::GameEvents::current();
  EXPECT_EQ(brick->StateName(), "IdleState");

  // The hub passes a drag on with its id and the brick has to compare it with its own, here 7.
  hub->StartDrag(8, eng::Vec3{0, 1, 0});  // another piece's drag
  harness.Frames(2);
  EXPECT_EQ(brick->StateName(), "IdleState");

  hub->StartDrag(7, eng::Vec3{0, 1, 0});
  // The id is taken at once inside StartDrag, while the state changes with the next frame. The end
  // of the drag below follows the same order.
  EXPECT_EQ(InteractivesInputManager::CurrentlyDraggedId, std::optional<int>(7));
  harness.Frame();
  EXPECT_EQ(brick->StateName(), "MovingUpState");
  hub->PerformDrag(7, eng::Vec3{0, 1.5f, 0});
  harness.Frames(2);
  EXPECT_GT(brick->object().position().y, 1.0f);
  EXPECT_GT(collider->size.y, 0.5f) << "its collider grows with it";

  hub->EndDrag(7);
  EXPECT_FALSE(InteractivesInputManager::CurrentlyDraggedId);
  harness.Frame();
  EXPECT_EQ(brick->StateName(), "DroppingState");
  // The growth belongs to the drag: the collider is back at exactly its scene height of 0.5 as
  // soon as the brick drops.
  EXPECT_FLOAT_EQ(collider->size.y, 0.5f);
  hub->StartDrag(7, eng::Vec3{0, 1, 0});
  harness.Frames(3);
  EXPECT_EQ(brick->StateName(), "DroppingState") << "nothing leads out of dropping";
  // The dragged id is static and outlives this world, so the drag is closed before the test ends.
  hub->EndDrag(7);
}

}  // namespace
