// Hive cells and their bee balls on a small wall of the shipped templates: taps go through the
// interactives input, a cell opens, lets a bee ball out and throws it onto a lever, the ball lands and
// bursts; the cell kinds, the random choice of tricks, the ball's lifetimes and the cell's hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/input/interactives_input_manager.h"
#include "game/mechanisms/escalator_switch_controller.h"
#include "game/puzzles/bee_ball_controller.h"
#include "game/puzzles/hive_hex.h"
#include "game/puzzles/hive_hex_controller.h"
#include "game/puzzles/throw.h"
#include "support/world_harness.h"

namespace puzzletest {
namespace {

using beehive::BeeBallController;
using beehive::HiveHex;

// The sound hook set in SetUp is a plain function pointer, so its lambda can't capture the
// fixture; the player has to sit in a variable at namespace level. It is null until the scene is
// loaded and is cleared again in TearDown.
beehive::SFXManager* gSounds = nullptr;

// A wax wall of three cells over a floor, two bugs that pop when tapped: Hex41 lets bee balls out and throws them to PadPoint, above a
// lever that bee balls swing (escalator 3); Hex42 only slides; Hex43 growls and lets balls drop where
// they come out.
constexpr const char* kScene = R"({"objects": [
    {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
    {"name": "InputReader", "behaviours": [{"type": "InputReader"}]},
    {"name": "InteractivesInputManager", "behaviours": [{"type": "InteractivesInputManager"}]},
    {"name": "UIManager", "behaviours": [{"type": "UIManager", "isGameInteractionAllowed": true}]},
    {"name": "Sounds", "behaviours": [{"type": "SFXManager", "soundListsFile": "sounds/sfx_sound_lists.json"}]},
    {"name": "Floor", "tag": "Walk", "layer": "Ground", "position": [0, -3.5], "behaviours": [{"type": "BoxCollider2D", "size": [18, 1]}]},
    {"name": "Hex41", "template": "HiveHex", "position": [-3, 1.5], "behaviours": [
       {"type": "HiveHexController", "id": 41},
       {"type": "HiveHex", "tricks": ["BeeBall"], "throwTo": "PadPoint"}]},
    {"name": "Hex42", "template": "HiveHex", "position": [-1.8, 1.5], "behaviours": [
       {"type": "HiveHexController", "id": 42},
       {"type": "HiveHex", "isThereTricks": false}]},
    {"name": "Hex43", "template": "HiveHex", "position": [-0.6, 1.5], "behaviours": [
       {"type": "HiveHexController", "id": 43},
       {"type": "HiveHex", "tricks": ["BeeBall"], "isThereOpenCloseAnimation": false}]},
    {"name": "Bug1", "tag": "Trick", "position": [2, 3], "behaviours": [
       {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3}, {"type": "Trick", "trickVFX": "CursorClickedVFX"}]},
    {"name": "Bug2", "tag": "Trick", "position": [3, 3], "behaviours": [
       {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3}, {"type": "Trick", "trickVFX": "CursorClickedVFX"}]},
    {"name": "PadPoint", "position": [4, 0]},
    {"name": "Lever", "position": [4, -2.2], "behaviours": [
       {"type": "Rigidbody2D", "gravityScale": 0, "angularDrag": 8, "constraints": "FreezePosition"},
       {"type": "BoxCollider2D", "size": [0.2, 1.5]},
       {"type": "EscalatorSwitchController", "id": 3, "activatingColliderLayerDown": 2048,
        "targetRotationAngle": 60, "torqueForce": -60, "stopRotationTolerance": 4, "elevatorSwitchHitSfxName": "ElevatorSwitchHit"}]}
  ]})";

// Keeps the hub's calls in order of arrival, so a test can check both what came and how often. The
// hub is given this object's address, which is why TearDown unsubscribes before the fixture goes.
struct Heard {
  std::vector<int> hexes;
  std::vector<std::pair<int, bool>> switches;
  void Hexo(int id) { hexes.push_back(id); }
  void Switch(int id, bool changed) { switches.emplace_back(id, changed); }
};

class HiveCells : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service table outlives a single test, so the previous hook is kept here and put back at
    // the end of TearDown.
    saved = beehive::Services().sfx;
    // The lambda reads gSounds when it is called, not when it is installed. Calls made while the
    // scene is still loading therefore get null.
    beehive::Services().sfx = [] { return gSounds; };
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    world = &harness->world();
    ASSERT_NE(harness->LoadText("Wall", kScene), nullptr);
    gSounds = harness->Get<beehive::SFXManager>("Sounds");
    harness->Frames(2);
    // The cells took their sound player on their first frame, before the test's was known.
    for (const char* name : {"Hex41", "Hex42", "Hex43"}) Cell(name)->sfxManager = gSounds;
    harness->Get<beehive::EscalatorSwitchController>("Lever")->sfxManager = gSounds;
    auto* hub = beehive::GameEvents::current();
    hub->onHexoClick.Subscribe(&heard, &Heard::Hexo);
    hub->onEscalatorSwitchChange.Subscribe(&heard, &Heard::Switch);
  }
  void TearDown() override {
    // googletest runs TearDown even after a failed ASSERT in SetUp, so a hub may not be there;
    // hence the null check. The handlers come off before the world is destroyed, and both pairs
    // must match the Subscribe calls in SetUp.
    if (auto* hub = beehive::GameEvents::registered()) {
      hub->onHexoClick.Unsubscribe(&heard, &Heard::Hexo);
      hub->onEscalatorSwitchChange.Unsubscribe(&heard, &Heard::Switch);
    }
    // The world goes first, while the sound hook is still in place. The pointer into that world is
    // cleared after it, and last the earlier hook returns.
    harness.reset();
    gSounds = nullptr;
    beehive::Services().sfx = saved;
  }
  HiveHex* Cell(const char* name) { return harness->Get<HiveHex>(name); }
  std::vector<BeeBallController*> Balls() { return world->FindObjectsOfType<BeeBallController>(); }
  // Gives null for no ball and also for two or more, so a non-null result doubles as a check that
  // exactly one is in play.
  BeeBallController* OnlyBall() {
    auto balls = Balls();
    return balls.size() == 1 ? balls.front() : nullptr;
  }
  // Counts log lines by the start of the clip's name: the search text has the opening quote but no
  // closing one. A short name such as "BeehiveHiveCell" therefore counts the opening, sliding,
  // growling and closing clips together. The count runs from the start of the capture or the last
  // log.Clear().
  std::size_t Played(const std::string& clip) {
    const auto texts = log.Texts();
    return static_cast<std::size_t>(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) {
      return t.find("Playing clip '" + clip) != std::string::npos;
    }));
  }
  // Lets the tap window close: the tap is evaluated 0.3 s after the press.
  void TapCell(const char* name) {
    // The wait compares with the count before the tap, so the helper also works for a second tap
    // in the same test: with one click already heard, it waits for the second.
    const std::size_t before = heard.hexes.size();
    harness->TapObject(name);
    // A failed ASSERT in a helper leaves the helper but not the test that called it. Stepping
    // stops on the frame in which the click is heard, so the state checked next is the one the
    // cell has just entered.
    ASSERT_TRUE(harness->StepUntil([&] { return heard.hexes.size() > before; }, 0.5f)) << name << " was not tapped";
    EXPECT_EQ(Cell(name)->StateName(), "Opening");
  }

  eng::log::Capture log;
  std::unique_ptr<beehive_test::TestWorld> harness;
  eng::World* world = nullptr;
  Heard heard;
  beehive::SFXManager* (*saved)() = nullptr;
};

// Follows one tap through the whole chain, with a bounded wait for each stage. The later checks
// lean on the earlier ones: the ball found here is the one followed to the lever, the floor and
// its end.
TEST_F(HiveCells, ATappedCellLetsABeeBallOutThatFliesItsArcOntoTheLeverThenLandsAndBursts) {
  TapCell("Hex41");
  EXPECT_EQ(heard.hexes, std::vector<int>{41});
  EXPECT_TRUE(harness->Get<beehive::InteractivesInputManager>("InteractivesInputManager")->isHexTouched);
  EXPECT_EQ(harness->Get<eng::Animator>("Hex41")->GetCurrentStateName(), "Opening");
  EXPECT_EQ(Played("BeehiveHiveCellSFX_HiveCellOpening"), 1u);
  EXPECT_TRUE(Balls().empty()) << "the trick waits 0.3 s";

  // The trick is due 0.3 s after the opening; 0.4 s leaves a little room for whole frames.
  ASSERT_TRUE(harness->StepUntil([&] { return !Balls().empty(); }, 0.4f));
  BeeBallController* ball = OnlyBall();
  ASSERT_NE(ball, nullptr);
  eng::Object* ballObject = &ball->object();
  EXPECT_NEAR(ballObject->position().x, -3, 0.2f) << "out of the cell";
  // The cell keeps a reference to what it let out, and that must be this very ball and not merely
  // one of the same template.
  EXPECT_EQ(Cell("Hex41")->trickAction.get(), ballObject);
  EXPECT_EQ(Played("MiscBeesSFX_BeeBallFly"), 1u);
  auto* thrower = ballObject->GetBehaviour<beehive::Throw>();
  ASSERT_TRUE(thrower->IsThrowing());

  // Half way through the flight the ball is high above the straight line to the pad point.
  harness->Seconds(0.75f);
  // The straight line from the cell (-3, 1.5) to the pad point (4, 0) has its middle at (0.5,
  // 0.75). A ball above y = 3.5 there is clearly on an arc, and x close to 0.5 shows that half the
  // way is done.
  EXPECT_GT(ballObject->position().y, 3.5f);
  EXPECT_NEAR(ballObject->position().x, 0.5f, 0.3f);
  // The cell shuts a second after the trick came out.
  ASSERT_TRUE(harness->StepUntil([&] { return Cell("Hex41")->StateName() == "Idle"; }, 0.6f));
  EXPECT_EQ(Played("BeehiveHiveCellSFX_HiveCellClosing"), 1u);
  EXPECT_EQ(harness->Get<eng::Animator>("Hex41")->speed, 1);

  // The ball comes down on the lever, which sends escalator 3 on its way.
  ASSERT_TRUE(harness->StepUntil([&] { return !heard.switches.empty(); }, 3)) << "the ball never struck the lever";
  EXPECT_EQ(heard.switches.front(), std::make_pair(3, true));
  // Bounded from below only, since a ball that touches the lever more than once may sound it
  // again.
  EXPECT_TRUE(Played("MechSFX_ElevatorSwitchHit") > 0);

  // Then it reaches the floor: one more second, the burst, and it is gone.
  eng::Ref<eng::Object> kept = ballObject;
  ASSERT_TRUE(harness->StepUntil([&] { return Played("MiscBeesSFX_BeeBallHitGround") > 0; }, 3));
  const float landed = world->time.time;
  // Landing cuts the remaining lifetime to one second, whatever it was before. As an exploding
  // ball bursts one second before its end, 1 - 1 = 0 puts the burst right after the landing.
  EXPECT_EQ(ball->destroyAfter, 1);
  ASSERT_TRUE(harness->StepUntil([&] { return Played("MiscBeesSFX_BeeBallExplode") > 0; }, 0.05f))
      << "an exploding ball bursts right after landing";
  ASSERT_NE(ball->BurstEffect(), nullptr);
  EXPECT_NEAR(ball->BurstEffect()->position().x, ballObject->position().x, 1e-3f) << "where the ball burst";
  // Eight frames at 60 a second are about 0.13 s, just past the 0.1 s fade, while the object
  // itself still has most of its last second left.
  harness->Frames(8);
  EXPECT_NEAR(ballObject->Find("Body")->GetBehaviour<eng::SpriteRenderer>()->color.a, 0, 1e-3f) << "faded out in 0.1 s";
  EXPECT_EQ(Played("MiscBeesSFX_BeeBallExplode"), 1u);
  // The Ref turns empty when the ball is destroyed, whereas the raw pointers ball and ballObject
  // dangle from then on and must not be read after this wait.
  ASSERT_TRUE(harness->StepUntil([&] { return !kept; }, 1.5f));
  EXPECT_NEAR(world->time.time - landed, 1.0f, 0.05f);
}

TEST_F(HiveCells, WrongMovesOpenNothingNewOrRestartTheOpening) {
  // A tap beside the wall touches no cell.
  harness->Tap({-3, 3.5f});
  // Half a second outlasts the 0.3 s tap window. A shorter wait would find no click merely because
  // the tap had not been evaluated yet.
  harness->Seconds(0.5f);
  EXPECT_TRUE(heard.hexes.empty());
  // A double tap on a cell is no tap at all for a cell.
  harness->DoubleTapObject("Hex41");
  harness->Seconds(0.5f);
  EXPECT_TRUE(heard.hexes.empty());
  EXPECT_EQ(Cell("Hex41")->StateName(), "Idle");
  EXPECT_TRUE(Balls().empty());

  // Tapped again while open, the cell starts over and lets another ball out.
  TapCell("Hex41");
  // Long enough for the trick at 0.3 s, short of the closing at 1.3 s. The next tap is evaluated
  // 0.3 s after its press, so at about 0.8 s, when the cell is still open.
  harness->Seconds(0.5f);
  ASSERT_EQ(Balls().size(), 1u);
  TapCell("Hex41");
  EXPECT_EQ(Played("BeehiveHiveCellSFX_HiveCellOpening"), 2u);
  ASSERT_TRUE(harness->StepUntil([&] { return Balls().size() == 2; }, 0.4f));
  EXPECT_EQ(Played("BeehiveHiveCellSFX_HiveCellClosing"), 0u) << "the first opening never got to close";

  // With the interaction gate shut no cell opens.
  *beehive::services::GameInteractionAllowed() = false;
  // Taps directly instead of through TapCell, because that helper fails when no click is heard,
  // which is the expected result here.
  harness->TapObject("Hex42");
  harness->Seconds(0.5f);
  EXPECT_EQ(Cell("Hex42")->StateName(), "Idle");
  EXPECT_EQ(Played("BeehiveHiveCellSFX_HiveCellSliding"), 0u);
}

// Raises the click on the hub itself, so there is no tap window to wait for and the open time
// counts from the call. The cases share one world and run in order.
TEST_F(HiveCells, EachKindOfCellPlaysItsOwnSoundsAndStaysOpenItsOwnTime) {
  struct Case {
    const char* cell;
    bool tricks, openClose;
    const char* openingClip;
    std::size_t closingSounds;
    float openSeconds;  // from the tap's evaluation to the closing
    std::size_t balls;
  };
  // The open times follow from two paths. With a trick, it waits 0.3 s and the cell shuts 1 s
  // later: 1.3 s. With none to let out, the cell slides and stays open for 2 s. The last row
  // reuses Hex41 and relies on the loop emptying its list first.
  const Case cases[] = {
      {"Hex41", true, true, "BeehiveHiveCellSFX_HiveCellOpening", 1, 1.3f, 1},
      {"Hex42", false, true, "BeehiveHiveCellSFX_HiveCellSliding", 1, 2.0f, 0},
      // One interaction sound, the growl, and nothing when it shuts.
      {"Hex43", true, false, "BeehiveHiveCellSFX_HiveCellGrowling", 0, 1.3f, 1},
      // Asked for tricks but given none: it only slides.
      {"Hex41", true, true, "BeehiveHiveCellSFX_HiveCellSliding", 1, 2.0f, 0},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cell) + " case " + std::to_string(round));
    // round counts from zero and is raised after the comparison, so the list is emptied in the
    // fourth round only. Hex41 has no trick left afterwards, so a row that needs its ball has to
    // come earlier.
    if (round++ == 3) Cell("Hex41")->tricks.clear();
    // A ball from the round before may still be about, and it would be counted in this round's
    // number of balls.
    for (BeeBallController* b : Balls()) world->DestroyImmediate(&b->object());
    log.Clear();
    // The opening clip is checked with no frame in between, so the cell has to answer inside this
    // call.
    beehive::GameEvents::current()->HexoClick(harness->Get<beehive::HiveHexController>(c.cell)->id);
    EXPECT_EQ(Played(c.openingClip), 1u);
    const float opened = world->time.time;
    // Idle is accepted as well, so that a Closing state which is over by the end of a frame isn't
    // missed and the wait doesn't run on to its limit.
    ASSERT_TRUE(harness->StepUntil([&] { return Cell(c.cell)->StateName() == "Closing" || Cell(c.cell)->StateName() == "Idle"; }, 3));
    EXPECT_NEAR(world->time.time - opened, c.openSeconds, 0.05f);
    EXPECT_EQ(Played("BeehiveHiveCellSFX_HiveCellClosing"), c.closingSounds);
    EXPECT_EQ(Balls().size(), c.balls);
    // The cell's own state and the animator's are separate: the cell may already count as idle
    // while its closing clip is still playing.
    EXPECT_EQ(harness->Get<eng::Animator>(c.cell)->GetCurrentStateName(), "Closing");
    harness->Seconds(1.2f);
    EXPECT_EQ(harness->Get<eng::Animator>(c.cell)->GetCurrentStateName(), "Idle") << "the closing clip leads back to idle";
  }
}

TEST_F(HiveCells, ABugPopsWithItsEffectWhenTappedUntilACellHasBeenTapped) {
  eng::Ref<eng::Object> bug1 = harness->Find("Bug1");
  harness->TapObject("Bug1");
  // Just past the 0.3 s at which a tap is evaluated, so the effect is looked for while it is
  // fresh. The bug's removal gets until 0.5 s in all, the same time Bug2 is given below.
  harness->Seconds(0.35f);
  eng::Object* effect = harness->Find("CursorClickedVFX");
  ASSERT_NE(effect, nullptr) << "the bug's effect";
  EXPECT_NEAR(effect->position().x, 2, 1e-4f);
  EXPECT_NEAR(effect->position().y, 3, 1e-4f);
  harness->Seconds(0.15f);
  EXPECT_FALSE(bug1) << "a tapped bug goes";

  // Hex42 lets no tricks out, so the tap on the cell brings no ball into this scene.
  TapCell("Hex42");
  harness->TapObject("Bug2");
  harness->Seconds(0.5f);
  EXPECT_NE(harness->Find("Bug2"), nullptr) << "once a cell was tapped, bugs no longer pop";
}

TEST_F(HiveCells, ATapForAnotherIdOpensNothing) {
  // The scene's cells have the ids 41, 42 and 43. All of them hear this click, and each has to
  // drop it by comparing ids.
  beehive::GameEvents::current()->HexoClick(99);
  harness->Seconds(0.5f);
  for (const char* name : {"Hex41", "Hex42", "Hex43"}) EXPECT_EQ(Cell(name)->StateName(), "Idle") << name;
  EXPECT_EQ(Played("BeehiveHiveCell"), 0u);
}

TEST_F(HiveCells, ABallWithoutAThrowTargetStaysAtItsCellAndFalls) {
  // Hex43 is the cell with a trick but no throwTo in the scene, so its ball comes out with nowhere
  // to be thrown.
  beehive::GameEvents::current()->HexoClick(43);
  ASSERT_TRUE(harness->StepUntil([&] { return !Balls().empty(); }, 0.4f));
  eng::Object* ball = &OnlyBall()->object();
  EXPECT_FALSE(ball->GetBehaviour<beehive::Throw>()->IsThrowing());
  EXPECT_NEAR(ball->position().x, -0.6f, 1e-3f);
  ASSERT_TRUE(harness->StepUntil([&] { return Played("MiscBeesSFX_BeeBallHitGround") > 0; }, 3)) << "it falls to the floor";
  // The allowance is wider than at the release, 0.05 against 0.001, because the contact with the
  // floor may nudge the ball sideways.
  EXPECT_NEAR(ball->position().x, -0.6f, 0.05f);
}

TEST_F(HiveCells, SuccessiveOpeningsPickTheirTricksIndependentlyAtRandom) {
  HiveHex* cell = Cell("Hex43");
  // Two templates with different names, so the choice shows both in trickIndex and in the name of
  // the object that came out.
  cell->tricks = {eng::TemplateRef{"BeeBall"}, eng::TemplateRef{"TapMarker"}};
  std::vector<int> picks;
  std::set<std::string> made;
  // With two equally likely tricks, 24 picks come out all the same with a chance of 2 in 2^24,
  // about one in eight million. Strict alternation, which would fail the repeat check, is just as
  // unlikely. Far fewer rounds would make the test fail now and then.
  for (int i = 0; i < 24; ++i) {
    cell->OnOpening();
    // Past the 0.3 s wait for the trick, but well before the cell would close, so the next
    // OnOpening finds it still open.
    harness->Seconds(0.35f);
    picks.push_back(cell->trickIndex);
    ASSERT_TRUE(cell->trickAction);
    made.insert(cell->trickAction->name);
    // Destroying the trick empties the cell's reference, so the check in the next round passes
    // only if a new one was made.
    world->DestroyImmediate(cell->trickAction.get());
  }
  EXPECT_EQ(std::set<int>(picks.begin(), picks.end()), (std::set<int>{0, 1})) << "both tricks come out";
  EXPECT_EQ(made, (std::set<std::string>{"BeeBall", "TapMarker"}));
  bool repeated = false;
  for (std::size_t i = 1; i < picks.size(); ++i) repeated = repeated || picks[i] == picks[i - 1];
  EXPECT_TRUE(repeated) << "the same trick may come out twice in a row";
}

// Calls the cell's hooks directly, without taps, and reads the animator after each. The order
// matters: the speed is set back to 1 before OnIdle, so the zero that follows is OnIdle's own
// doing.
TEST_F(HiveCells, TheCellHooksForAnimationEvents) {
  HiveHex* cell = Cell("Hex42");
  auto* animator = harness->Get<eng::Animator>("Hex42");
  cell->OnTouch();
  EXPECT_FLOAT_EQ(cell->m_CurrentClipLength, 1.0f) << "the first clip of the cell's controller";
  EXPECT_EQ(animator->GetCurrentStateName(), "Opening");
  EXPECT_EQ(cell->StateName(), "Touched");
  // Half of the 1 s clip is 0.5 s; the extra 0.05 s covers whole frames.
  harness->Seconds(0.55f);
  EXPECT_FALSE(cell->IsBusy()) << "the touch lasts half the clip";

  cell->StopTouchedAnimation();
  EXPECT_EQ(animator->speed, 0);
  cell->StartTouchedAnimation();
  EXPECT_EQ(animator->speed, 1);
  cell->OnIdle();
  EXPECT_TRUE(log.Contains("Idle"));
  EXPECT_EQ(animator->speed, 0);
  cell->OnClosing();
  // OnIdle left the animator standing at speed 0. OnClosing has to set it going again, or the
  // closing clip would stay on its first frame.
  EXPECT_EQ(animator->speed, 1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Closing");
  EXPECT_TRUE(animator->GetBool("isIdle"));

  cell->DestroytouchedTrick(nullptr);
  EXPECT_TRUE(log.Contains("Trick is null"));
  eng::Object* trick = world->Instantiate("TapMarker", {0, 0, 0});
  eng::Ref<eng::Object> kept = trick;
  cell->DestroytouchedTrick(trick);
  // Three frames are 0.05 s, short of the 0.1 s delay; the five that follow bring it to about 0.13
  // s, past it.
  harness->Frames(3);
  EXPECT_TRUE(kept) << "it goes after 0.1 s";
  harness->Frames(5);
  EXPECT_FALSE(kept);
}

// Bee balls on their own: released in mid-air above the floor (or held there), by lifetime and burst.
TEST_F(HiveCells, ABeeBallsLifetimeEndsAtItsTimeOrOneSecondAfterLanding) {
  struct Case {
    const char* what;
    float destroyAfter;
    bool explode;
    bool falls;
    // Two negative values are in use: -1 stands for no burst, while -2 marks the falling ball,
    // whose burst and end are measured from its landing instead of its release.
    float burstAt;  // seconds after the release; < 0: no burst
    float goneAt;
  };
  // An exploding ball bursts at destroyAfter - 1: 2.0 gives 1.0 s. For 0.5 that is already past,
  // so it bursts on the first frame, about 0.017 s in. The falling ball's 4 s would put its burst
  // at 3 s, but landing cuts that short.
  const Case cases[] = {
      {"a lifetime under a second bursts the frame after the release", 0.5f, true, false, 0.02f, 0.5f},
      {"an exploding ball in the air bursts a second before its end", 2.0f, true, false, 1.0f, 2.0f},
      {"a ball that does not explode never bursts", 1.5f, false, false, -1, 1.5f},
      {"a landing ball bursts at once and goes a second later", 4.0f, true, true, -2, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    // The floor's top is at -3.5 + 0.5 = -3, so a ball let go at -1.5 lands well inside a second,
    // long before its own time runs out. x = 6 is over the floor, which reaches to 9, and clear of
    // the lever at 4.
    eng::Object* ballObject = world->Instantiate("BeeBall", {6, c.falls ? -1.5f : 3.0f, 0});
    ASSERT_NE(ballObject, nullptr);
    auto* ball = ballObject->GetBehaviour<BeeBallController>();
    // Gravity doesn't move a kinematic body, so the ball hangs where it was made and its lifetime
    // alone decides when it ends.
    if (!c.falls) ballObject->GetBehaviour<eng::Rigidbody2D>()->SetBodyType(eng::BodyType::Kinematic);
    // Both values have to be in place before InstantiateBeeBall, which releases the ball and
    // starts its lifetime.
    ball->destroyAfter = c.destroyAfter;
    ball->explode = c.explode;
    eng::Ref<eng::Object> kept = ballObject;
    ball->InstantiateBeeBall();
    EXPECT_EQ(Played("MiscBeesSFX_BeeBallFly"), 1u);
    const float released = world->time.time;
    float burst = -1, landed = -1;
    // The limit of 6 s lies beyond the longest lifetime, 4 s, so a ball that stays ends the loop
    // and fails the check below instead of hanging the test.
    while (kept && world->time.time - released < 6) {
      harness->Frame();
      // Stepping one frame at a time and noting the first frame with the clip gives times exact to
      // one frame. The -1 they start from means that it has not happened yet.
      if (landed < 0 && Played("MiscBeesSFX_BeeBallHitGround") > 0) landed = world->time.time - released;
      if (burst < 0 && Played("MiscBeesSFX_BeeBallExplode") > 0) burst = world->time.time - released;
    }
    const float gone = world->time.time - released;
    EXPECT_FALSE(kept) << "the ball went";
    if (c.burstAt == -2) {
      ASSERT_GT(landed, 0);
      EXPECT_LT(landed, 1.0f);
      EXPECT_NEAR(burst, landed + 1.0f / 60, 0.02f);
      EXPECT_NEAR(gone, landed + 1, 0.05f);
    } else {
      EXPECT_LT(landed, 0) << "held in the air";
      if (c.burstAt < 0) EXPECT_LT(burst, 0);
      else EXPECT_NEAR(burst, c.burstAt, 0.02f);
      EXPECT_NEAR(gone, c.goneAt, 0.05f);
    }
    EXPECT_EQ(Played("MiscBeesSFX_BeeBallExplode"), c.explode ? 1u : 0u);
  }
}

}  // namespace
}  // namespace puzzletest
