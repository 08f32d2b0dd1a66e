// The gate puzzle on a small level of its own: the hero walks (by taps) into the gate's trigger and the
// blue hand's, the hand's cutscene drops the handle into its slot, and a finger held on the rotator
// and moved around it lowers the gate.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_action.h"
#include "game/audio/sfx_manager.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/flow/beehive_scene_manager.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/input_manager.h"
#include "game/mechanisms/gate_controller.h"
#include "game/mechanisms/gate_opener_controller.h"
#include "game/mechanisms/gate_opening_hand_trigger_controller.h"
#include "game/mechanisms/hand_controller.h"
#include "game/mechanisms/rotator_controller.h"
#include "game/mechanisms/rotator_handle_in_slot.h"
#include "game/persistence/gate_save_load_manager.h"
#include "support/small_level.h"

namespace {

using beehive::GateController;
using beehive::GateOpenerController;
using beehive::RotatorController;
using beehive::RotatorMovementStates;

// Ground top at y = 0 from x = -8 to 8. The hero stands at 0; the blue hand's trigger is at -1.5 with
// the handle at -2.5 and its stopper at -4; the gate's trigger is at 2.5 and the gate at 4 (2 units
// tall, rising at 2 units per second); the rotator and the handle's slot hang at (-2, 2.5).
constexpr eng::Vec2 kRotator{-2, 2.5f};
// These two repeat the x positions of GateTrigger and HandTrigger in Scene(), as kRotator repeats
// the rotator's; a change there has to be made here too.
constexpr float kGateTriggerX = 2.5f;
constexpr float kHandTriggerX = -1.5f;

// Objects refer to each other by name or by path, such as "Slot/HandleSprite", so a renamed object
// must be renamed in the fields that point to it. The rotator starts inactive and is woken when
// the handle reaches the slot. The slot has no collider here, so the handle gets in by way of the
// cutscene and not by falling.
std::string Scene() {
  beehive_test::SmallLevel level;
  level.cameraSize = 5;
  level.sounds = false;  // after the ground
  return level.Text(R"(
  {"name": "Ground", "tag": "Walk", "layer": "Ground", "position": [0, -0.5], "behaviours": [{"type": "BoxCollider2D", "size": [16, 1]}]},
  {"name": "Sounds", "behaviours": [{"type": "SFXManager", "soundListsFile": "sounds/sfx_sound_lists.json"}]},
  {"name": "BeehiveLevel", "behaviours": [{"type": "BeehiveSceneManager", "gateOpenerController": "GateOpener", "rotatorHandle": "Handle"}]},
  {"name": "GateOpener", "behaviours": [{"type": "GateOpenerController", "gateOpenerRotator": "Rotator", "rotatorHandleSlot": "Slot",
    "rotatorHandleClickBarrier": "HandleBarrier", "gateOpenerHandTrigger": "HandTrigger", "gate": "Gate"}]},
  {"name": "Gate", "tag": "Gate", "position": [4, 0], "behaviours": [{"type": "SpriteRenderer", "shape": "Rectangle", "size": [0.6, 2]},
    {"type": "GateController", "id": 1, "clickBarrier": "GateBarrier", "offset": 2, "gateGoesUpSFX": "GateGoesUp", "gateGoesDownSFX": "GateGoesDown"}]},
  {"name": "GateBarrier", "position": [4, 1]},
  {"name": "GateTrigger", "position": [2.5, 0.6], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1.2]},
    {"type": "GateTrigger", "id": 1}]},
  {"name": "Rotator", "tag": "Rotator", "active": false, "position": [-2, 2.5], "behaviours": [
    {"type": "CircleCollider2D", "radius": 0.5},
    {"type": "RotatorController", "rotatorHandleSlot": "Slot", "puzzleSolvedSfxName": "PuzzleSolved"}]},
  {"name": "Slot", "position": [-2, 2.5], "behaviours": [{"type": "Animator", "controller": "handleSlot"},
    {"type": "RotatorHandleSlotController", "handleSprite": "Slot/HandleSprite"}], "children": [
    {"name": "HandleSprite", "behaviours": [{"type": "Animator", "controller": "handleSprite"}]},
    {"name": "HandleInSlot", "behaviours": [{"type": "Animator", "controller": "handleInSlot"}, {"type": "RotatorHandleInSlot"}]}]},
  {"name": "HandleBarrier", "active": false},
  {"name": "Handle", "tag": "RotatorHandle", "position": [-2.5, 0.2], "behaviours": [{"type": "Rigidbody2D"},
    {"type": "BoxCollider2D", "size": [0.4, 0.4]}, {"type": "RotatorHandle"}]},
  {"name": "Stopper", "position": [-4, 0.2]},
  {"name": "HandTrigger", "position": [-1.5, 0.6], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.6, 1.2]},
    {"type": "GateOpeningHandTriggerController", "blueHandTimeline": "BlueHandDirector", "rotatorHandleStopper": "Stopper"}]},
  {"name": "BlueHand", "position": [-4, 4], "behaviours": [{"type": "HandController"}]},
  {"name": "BlueHandSignalReceiver", "behaviours": [{"type": "BlueHandSignalReceiver", "cutsceneCamera": "HandCamera"}]},
  {"name": "HandCamera"},
  {"name": "BlueHandDirector", "behaviours": [{"type": "TimelineDirector", "timeline": "testBlueHand", "playOnAwake": false}]},
  {"template": "Hero", "name": "Hero", "position": [0, 0]})");
}

// The hand's cutscene, shortened: its last signal ends it.
const char* kTimeline = R"({"duration": 1, "tracks": [{"name": "Signals", "type": "signal",
  "binding": "BlueHandSignalReceiver", "signals": [{"time": 1, "signal": "HoldSkeletonPose"}]}]})";

// What the hub carries about the rotator.
struct RotatorEvents {
  // The lists keep the order and the number of the events, so a test can tell one event from a
  // repeated one.
  std::vector<int> enabled, disabled;
  std::vector<bool> pauses, solved;
  int slotActivated = 0;
};

// The clips looping on the sound player.
std::vector<std::string> Looping(eng::Object& sounds) {
  // Sources that play once are left out, and so are stopped ones that still have a clip. An empty
  // result therefore means that no loop is running, even if a single sound is.
  std::vector<std::string> out;
  for (eng::AudioSource* s : sounds.GetBehaviours<eng::AudioSource>())
    if (s->loop && s->isPlaying()) out.push_back(s->clipName);
  return out;
}

class GatePuzzle : public ::testing::Test {
 protected:
  void SetUp() override {
    // The timeline is put in place before the level is loaded, because the level's director names
    // it.
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    harness->Put("timelines/testBlueHand.json", kTimeline);
    world = &harness->world();
    ASSERT_NE(harness->LoadText("GateLevel", Scene()), nullptr);
    harness->Frames(1);
    hub = beehive::GameEvents::current();
    // Each handler holds its own share of the event record. It stays valid if a handler runs while
    // the world is being taken down, or after the fixture has moved on to a new record.
    hub->onRotatorEnabled.Subscribe(probe(), [e = events](int id) { e->enabled.push_back(id); });
    hub->onRotatorDisabled.Subscribe(probe(), [e = events](int id) { e->disabled.push_back(id); });
    hub->onRotationPause.Subscribe(probe(), [e = events](int, bool p) { e->pauses.push_back(p); });
    hub->onGatePuzzleSolved.Subscribe(probe(), [e = events](bool s) { e->solved.push_back(s); });
    hub->onHandleSlotActivated.Subscribe(probe(), [e = events] { ++e->slotActivated; });
    gate = harness->Get<GateController>("Gate");
    opener = harness->Get<GateOpenerController>("GateOpener");
    hero = harness->Get<beehive::HeroStateManager>("Hero");
    ASSERT_TRUE(gate && opener && hero);
    harness->Seconds(0.5f);  // the hero settles
  }
  // The world goes first, while the other members still exist. One test also calls this by hand
  // between its cases, and a second reset of an empty pointer does no harm.
  void TearDown() override { harness.reset(); }

  // One object is the owner of all the subscriptions and is created on first use. It belongs to
  // the world, so the pointer has to be cleared whenever the world is replaced.
  eng::Object* probe() {
    if (!probe_) probe_ = world->CreateObject("EventProbe");
    return probe_;
  }
  // The gate's range is -2, sunk, to 0, fully raised.
  float GateY() const { return gate->object().localPosition().y; }
  float HeroX() const { return hero->object().position().x; }
  RotatorController* Rotator() { return opener->GateRotator(); }
  bool SlotFadeIn() { return harness->Get<eng::Animator>("Slot")->GetBool("IsFadeIn"); }
  bool Solved() const { return beehive::BeehiveSceneManager::isGatePuzzleSolved; }

  // Taps the ground at x and waits until the hero has walked there.
  void WalkTo(float x) {
    // The ground reaches from y = 0 down to -1, so a tap at -0.3 hits the ground and not something
    // standing on it.
    harness->Tap({x, -0.3f});
    // Both conditions are needed: the position alone would be met by a hero walking past, the idle
    // state alone by one who has not set off yet. A failed ASSERT leaves this helper but not the
    // test that called it.
    ASSERT_TRUE(harness->StepUntil([&] { return std::fabs(HeroX() - x) < 0.1f && hero->StateName() == "HeroIdle"; }, 8))
        << "the hero stopped at " << HeroX();
  }
  // The rotator handle pops out of the mini hives (they show it), the hero walks into the blue hand's
  // trigger and the cutscene drops the handle into the slot.
  void HandOverTheHandle() {
    // The order matters, since the hand does not come for a handle that is still inactive when the
    // hero enters its trigger.
    harness->Find("Handle")->SetActive(true);
    WalkTo(kHandTriggerX);
    ASSERT_TRUE(harness->StepUntil([&] { return events->slotActivated > 0; }, 8)) << "the cutscene never ended";
    // The rotator needs half a second after the drop before it is activated, and 0.6 s just covers
    // it.
    harness->Seconds(0.6f);  // the rotator's activation
  }
  // A finger pressed on the rotator and held past the tap window (the interactives input takes that as
  // a tap on it, which enables turning), moved around it by `degrees` in steps of `perFrame`, then lifted.
  void HoldAndTurn(float degrees, float perFrame = 4, bool lift = true) {
    // The finger circles at 0.4, inside the rotator's collider radius of 0.5, so it stays over the
    // collider during the whole turn.
    const float r = 0.4f;
    harness->Press({kRotator.x + r, kRotator.y});
    harness->Seconds(0.35f);
    // The quotient is rounded to the nearest whole step: 300 degrees at 4 a frame make 75 steps,
    // -40 make 10, and 0 makes none, which leaves the finger resting where it was pressed.
    const int steps = static_cast<int>(std::fabs(degrees / perFrame) + 0.5f);
    for (int i = 1; i <= steps; ++i) {
      // The angle is worked out anew from the step number, so rounding does not add up over the
      // turn. The sign of degrees gives the direction, positive being counter-clockwise.
      const float a = (degrees > 0 ? perFrame : -perFrame) * i * 3.14159265f / 180;
      harness->Move({kRotator.x + r * std::cos(a), kRotator.y + r * std::sin(a)});
      harness->Frames(1);
    }
    if (lift) Lift();
  }
  // The interactives input reports the lifted finger on the next input update.
  void Lift(int framesAfter = 2) {
    // Two frames are enough for the release to be reported and acted on; a test that wants to see
    // the state right after the release passes 1.
    harness->Release(kRotator);
    harness->Frames(framesAfter);
  }

  std::unique_ptr<beehive_test::TestWorld> harness;
  eng::World* world = nullptr;
  beehive::GameEvents* hub = nullptr;
  // Shared and not owned outright, because the handlers on the hub keep it too.
  std::shared_ptr<RotatorEvents> events = std::make_shared<RotatorEvents>();
  GateController* gate = nullptr;
  GateOpenerController* opener = nullptr;
  beehive::HeroStateManager* hero = nullptr;
  eng::Object* probe_ = nullptr;
};

TEST_F(GatePuzzle, TheGateRisesWhileItsTriggerIsOccupiedAndSinksBackWhenLeftWithoutCountingAsSolved) {
  EXPECT_FLOAT_EQ(GateY(), -2) << "sunk by its own height when created";
  // A plain tap is used because WalkTo() returns only when the hero has stopped, and the gate
  // takes just one second to rise.
  harness->Tap({kGateTriggerX, -0.3f});
  ASSERT_TRUE(harness->StepUntil([&] { return GateController::isGateTriggered; }, 5));
  // Half a second at 2 units per second lifts the gate by 1, from -2 to about -1.
  harness->Seconds(0.5f);
  EXPECT_NEAR(GateY(), -1, 0.1f) << "rising at 2 units per second";
  EXPECT_FALSE(GateController::isRotationAllowed);
  // Turning is allowed only from the moment the gate is fully up, so this flag also serves the
  // other tests as the sign that it has arrived.
  ASSERT_TRUE(harness->StepUntil([&] { return GateController::isRotationAllowed; }, 3));
  EXPECT_FLOAT_EQ(GateY(), 0);
  harness->Frames(2);
  EXPECT_TRUE(SlotFadeIn()) << "the slot shows while the raised gate's trigger is occupied";
  WalkTo(0);
  EXPECT_FALSE(GateController::isGateTriggered);
  EXPECT_FALSE(GateController::isRotationAllowed);
  EXPECT_FALSE(SlotFadeIn());
  // The flag stays true while the gate sinks back and goes false at the bottom, so it marks the
  // end of the descent.
  ASSERT_TRUE(harness->StepUntil([&] { return !GateController::isGateOpening; }, 3));
  EXPECT_FLOAT_EQ(GateY(), -2);
  EXPECT_FALSE(Solved());
  EXPECT_TRUE(events->solved.empty());
  EXPECT_NE(harness->Find("GateBarrier"), nullptr);
}

TEST_F(GatePuzzle, TheGateLoopsItsSoundWhileItMovesByItselfAndFallsSilentOnceItStops) {
  eng::Object* sounds = harness->Find("Sounds");
  // Without this assignment the gate would have no sound player from the test, and the loops
  // looked for below are found on this object.
  gate->sfxManager = sounds->GetBehaviour<beehive::SFXManager>();  // the game manager's, in a level
  const std::vector<std::string> none, up{"MechSFX_GateGoesUp"}, down{"MechSFX_GateGoesDown"};
  harness->Tap({kGateTriggerX, -0.3f});
  ASSERT_TRUE(harness->StepUntil([&] { return GateController::isGateTriggered; }, 5));
  // The sound is looked at within two frames of the trigger, while the gate is still on its way;
  // later it would be silent again.
  harness->Frames(2);
  EXPECT_EQ(Looping(*sounds), up);
  ASSERT_TRUE(harness->StepUntil([&] { return GateController::isRotationAllowed; }, 3));
  harness->Frames(2);
  EXPECT_EQ(Looping(*sounds), none);
  // Again a tap and not WalkTo(): the sink lasts about a second and could be over before the hero
  // has come to rest.
  harness->Tap({0, -0.3f});
  ASSERT_TRUE(harness->StepUntil([&] { return !GateController::isGateTriggered; }, 3));
  harness->Frames(1);
  EXPECT_EQ(Looping(*sounds), down);
  ASSERT_TRUE(harness->StepUntil([&] { return !GateController::isGateOpening; }, 3));
  harness->Frames(2);
  EXPECT_EQ(Looping(*sounds), none);
}

TEST_F(GatePuzzle, TheBlueHandPullsTheHandleAlongXToItsStopperAndItsCutsceneActivatesTheRotator) {
  eng::Object* handle = harness->Find("Handle");
  handle->SetActive(true);
  const float y0 = handle->position().y;
  // The capture begins before the tap, because the idle message is written as soon as the hand
  // takes over.
  eng::log::Capture log;
  harness->Tap({kHandTriggerX, -0.3f});
  // Interaction being forbidden is the first sign that the hand has taken over; it is allowed
  // again when the cutscene ends.
  ASSERT_TRUE(harness->StepUntil([&] { return !*beehive::services::GameInteractionAllowed(); }, 6));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Message, "Hero Idle State Enter")) << "the hand switches the hero to idle";
  auto* hand = harness->Get<beehive::GateOpeningHandTriggerController>("HandTrigger");
  // The pull is over when the handle is within the stopping distance of its stopper. The checks
  // that follow look at the moment before the cutscene's last signal, when the rotator is still
  // asleep.
  ASSERT_TRUE(harness->StepUntil([&] { return hand->distance < hand->stoppingDistance; }, 8));
  EXPECT_NEAR(handle->position().y, y0, 0.05f) << "pulled along x only";
  EXPECT_TRUE(handle->GetBehaviour<eng::Rigidbody2D>()->isKinematic());
  EXPECT_FALSE(harness->Find("Rotator")->activeSelf());
  // The test timeline lasts one second and its signal comes at the very end, so three seconds
  // leave room for it.
  ASSERT_TRUE(harness->StepUntil([&] { return events->slotActivated > 0; }, 3));
  EXPECT_EQ(events->slotActivated, 1);
  EXPECT_TRUE(*beehive::services::GameInteractionAllowed()) << "play resumes";
  EXPECT_FALSE(harness->Find("HandCamera")->activeSelf());
  EXPECT_FALSE(harness->Find("HandTrigger")->activeSelf());
  EXPECT_TRUE(harness->Get<eng::Animator>("Slot/HandleSprite")->GetBool("isDrop"));
  EXPECT_TRUE(GateOpenerController::rotationActivated);
  EXPECT_TRUE(harness->Find("Rotator")->activeSelf());
  // The rotator is awake but still static directly after the drop, and takes up its activating
  // state only after the delay.
  EXPECT_EQ(Rotator()->CurrentState(), RotatorMovementStates::Static);
  harness->Seconds(0.6f);
  EXPECT_EQ(Rotator()->CurrentState(), RotatorMovementStates::Activating) << "half a second after the drop";
}

TEST_F(GatePuzzle, TheHandComesOnlyForAHandleThatHasPoppedOutAndOnlyWhileTheGateIsUnsolved) {
  // The third case is the control: with the same wait the hand does come, so the silence in the
  // first two is not just a wait that was too short.
  struct Case {
    bool handleOut, solvedSave;
    bool comes;
  } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
  for (const Case& c : cases) {
    // The old world is destroyed before its event record and probe are given up, and SetUp() then
    // builds new ones. Without this a solved puzzle or a used hand would carry over into the next
    // case.
    TearDown();  // a fresh level for each case
    events = std::make_shared<RotatorEvents>();
    probe_ = nullptr;
    SetUp();
    harness->Find("Handle")->SetActive(c.handleOut);
    // The saver stands in for a loaded game: it restores the solved state before the hero reaches
    // the hand.
    if (c.solvedSave) world->CreateObject("GateSaver")->AddBehaviour<beehive::GateSaveLoadManager>()->Load({true});
    WalkTo(kHandTriggerX);
    harness->Seconds(3);
    EXPECT_EQ(events->slotActivated > 0, c.comes) << "handle out " << c.handleOut << ", solved " << c.solvedSave;
    // Whether the hand came or not, the player has to be free to act again at the end.
    EXPECT_TRUE(*beehive::services::GameInteractionAllowed());
  }
}

TEST_F(GatePuzzle, TheHandleShovedBackWhileBeingPulledStillReachesTheStopperOnce) {
  eng::Object* handle = harness->Find("Handle");
  handle->SetActive(true);
  harness->Tap({kHandTriggerX, -0.3f});
  ASSERT_TRUE(harness->StepUntil([&] { return !*beehive::services::GameInteractionAllowed(); }, 6));
  harness->Seconds(0.3f);
  const float before = handle->position().x;
  // Body and object are moved together so that they agree; with only one of them changed, the
  // other could bring the old position back.
  handle->GetBehaviour<eng::Rigidbody2D>()->SetPosition({before + 1, handle->position().y});
  handle->SetPosition({before + 1, handle->position().y, 0});
  // One frame is enough to tell a pull that goes on from the new place from one that follows
  // stored positions and would snap the handle back.
  harness->Frames(1);
  EXPECT_GT(handle->position().x, before) << "the pull goes on from where the handle is";
  ASSERT_TRUE(harness->StepUntil([&] { return events->slotActivated > 0; }, 10));
  EXPECT_NEAR(handle->position().x, -4, 0.25f);
  // A second cutscene would take one second, so after 1.5 s its event would have been counted.
  harness->Seconds(1.5f);
  EXPECT_EQ(events->slotActivated, 1);
}

TEST_F(GatePuzzle, TappingTheRotatorBeforeTheGateIsFullyRaisedShakesItAndDisablesTurning) {
  HandOverTheHandle();
  // Events from handing over the handle are dropped, so the list compared below holds those of the
  // first press.
  events->disabled.clear();
  harness->Tap({kGateTriggerX, -0.3f});
  ASSERT_TRUE(harness->StepUntil([&] { return GateController::isGateTriggered; }, 5));
  ASSERT_FALSE(GateController::isRotationAllowed) << "still rising";
  harness->Press(kRotator);
  // The press lasts 0.35 s and the gate needs a full second to rise, so the tap is judged while
  // the gate is still on its way up.
  harness->Seconds(0.35f);
  // The rotator has no id in the scene, so its events carry 0.
  EXPECT_EQ(events->disabled, std::vector<int>{0});
  EXPECT_TRUE(events->enabled.empty());
  EXPECT_EQ(Rotator()->CurrentState(), RotatorMovementStates::Shaking);
  harness->Release(kRotator);
  harness->Frames(2);
  ASSERT_TRUE(harness->StepUntil([&] { return GateController::isRotationAllowed; }, 3));
  // The same press again, now with the gate up, gives the opposite event. The finger has to be
  // lifted in between, as it is the press that counts as the tap.
  harness->Press(kRotator);
  harness->Seconds(0.35f);
  EXPECT_EQ(events->enabled, std::vector<int>{0});
  EXPECT_TRUE(Rotator()->isTouchOverCollider);
  harness->Release(kRotator);
  harness->Frames(2);
  EXPECT_FALSE(Rotator()->isTouchOverCollider) << "lifting the finger ends the turning";
}

TEST_F(GatePuzzle, TurningTheRotatorLowersTheRaisedGateAndSolvesThePuzzleForGood) {
  HandOverTheHandle();
  WalkTo(kGateTriggerX);
  ASSERT_TRUE(harness->StepUntil([&] { return GateController::isRotationAllowed; }, 3));
  eng::log::Capture log;
  // The finger stays down, so the checks below show that the puzzle is solved during the turn and
  // not by letting go.
  HoldAndTurn(300, 4, false);
  EXPECT_TRUE(Solved());
  EXPECT_EQ(events->solved, std::vector<bool>{true});
  EXPECT_FLOAT_EQ(GateY(), -2);
  EXPECT_FALSE(GateOpenerController::rotationActivated);
  EXPECT_EQ(Rotator()->CurrentState(), RotatorMovementStates::Deactivating);
  EXPECT_TRUE(harness->Get<beehive::RotatorHandleInSlot>("Slot/HandleInSlot")->isDroppedIdle);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Message, "Puzzle is solved, isGatePuzzleSolved = True"));
  // The barrier is looked for after the release and the frames that come with it, which gives its
  // removal time to happen.
  Lift();
  EXPECT_EQ(harness->Find("GateBarrier"), nullptr) << "the touch blocker goes with the solved puzzle";
  // A solved gate stays down: leaving and entering its trigger moves it no more, and sounds nothing.
  eng::Object* sounds = harness->Find("Sounds");
  // The sound player is handed over only now, so what plays from here on can come just from the
  // gate's behaviour after it was solved.
  gate->sfxManager = sounds->GetBehaviour<beehive::SFXManager>();
  WalkTo(0);
  harness->Seconds(1);
  EXPECT_FLOAT_EQ(GateY(), -2);
  EXPECT_TRUE(Looping(*sounds).empty());
  // The aim of 2.7 is still inside the trigger, which spans x from 2 to 3. The 1.5 s that follow
  // exceed the one second an unsolved gate would need to rise fully.
  WalkTo(kGateTriggerX + 0.2f);
  harness->Seconds(1.5f);
  EXPECT_FLOAT_EQ(GateY(), -2);
  EXPECT_FALSE(GateController::isGateClosing);
  EXPECT_EQ(events->solved.size(), 1u);
}

TEST_F(GatePuzzle, ARotatorLeftHalfTurnedSpringsBackAndTheGateSinkingByItselfIsNoSolution) {
  HandOverTheHandle();
  WalkTo(kGateTriggerX);
  ASSERT_TRUE(harness->StepUntil([&] { return GateController::isRotationAllowed; }, 3));
  const float initial = Rotator()->initialRotationAngle;
  // A clockwise turn lowers the gate as the counter-clockwise one of the solving test does. Ten
  // steps of 4 degrees leave it part of the way down, and the wide limits keep the test free of
  // the exact ratio.
  HoldAndTurn(-40, 4, false);
  const float halfDown = GateY();
  EXPECT_LT(halfDown, -0.3f);
  EXPECT_GT(halfDown, -1.9f);
  EXPECT_TRUE(RotatorController::movementStarted);
  EXPECT_NE(harness->Find("Rotator")->rotation(), initial);
  // A single frame shows that the rotator jumps back at once and does not turn back over time.
  Lift(1);
  EXPECT_FALSE(RotatorController::movementStarted);
  EXPECT_FLOAT_EQ(harness->Find("Rotator")->rotation(), initial) << "turned back on release";
  // In one second the gate could travel its full 2 units by itself, so an equal height means that
  // it really waits.
  harness->Seconds(1);
  EXPECT_FLOAT_EQ(GateY(), halfDown) << "the gate waits where the rotator left it while its trigger is occupied";
  WalkTo(0);
  ASSERT_TRUE(harness->StepUntil([&] { return !GateController::isGateOpening; }, 3));
  // The gate ends at the same height as a solved one. What keeps it unsolved is that it sank by
  // itself and was not turned all the way down.
  EXPECT_FLOAT_EQ(GateY(), -2);
  EXPECT_FALSE(Solved());
  EXPECT_TRUE(events->solved.empty());
}

TEST_F(GatePuzzle, ARotatorHeldStillPausesTheGatesOwnSinking) {
  HandOverTheHandle();
  WalkTo(kGateTriggerX);
  ASSERT_TRUE(harness->StepUntil([&] { return GateController::isRotationAllowed; }, 3));
  HoldAndTurn(0, 4, false);  // held on the spot
  harness->Seconds(0.3f);
  // This has to be an ASSERT, because back() on an empty vector is undefined.
  ASSERT_FALSE(events->pauses.empty());
  EXPECT_TRUE(events->pauses.back());
  EXPECT_TRUE(gate->pauseGateMoving);
  // The hero is carried out of the trigger while the finger stays on the rotator: the gate would sink
  // by itself, but the held rotator holds it.
  hero->object().GetBehaviour<eng::Rigidbody2D>()->SetPosition({0, 0.5f});
  ASSERT_TRUE(harness->StepUntil([&] { return !GateController::isGateTriggered; }, 1));
  // Held for half a second, the gate would sink by 1 unit if the pause did not work, so an
  // unchanged height is proof enough.
  const float held = GateY();
  harness->Seconds(0.5f);
  EXPECT_FLOAT_EQ(GateY(), held);
  Lift();
  EXPECT_FALSE(gate->pauseGateMoving) << "a rotator let go holds the gate no more";
  ASSERT_TRUE(harness->StepUntil([&] { return !GateController::isGateOpening; }, 3));
  EXPECT_FLOAT_EQ(GateY(), -2);
  EXPECT_FALSE(Solved());
}

TEST_F(GatePuzzle, ASavedSolvedGateComesBackSolvedAndStaysDown) {
  // The saver is added by the test, since the scene has none.
  beehive::GateSaveLoadManager* saver = world->CreateObject("GateSaver")->AddBehaviour<beehive::GateSaveLoadManager>();
  beehive::BeehiveGatePuzzleData record;
  saver->Save(record);
  EXPECT_FALSE(record.isGatePuzzleSolved);
  EXPECT_NE(harness->Find("GateBarrier"), nullptr);
  saver->Load({true});
  // Loading true sends the same event as solving by hand, and within the call; the barrier needs a
  // frame more before it is gone.
  EXPECT_EQ(events->solved, std::vector<bool>{true});
  EXPECT_TRUE(Solved());
  harness->Frames(1);
  EXPECT_EQ(harness->Find("GateBarrier"), nullptr) << "a gate restored as solved opens the way it blocked";
  EXPECT_TRUE(harness->Get<beehive::RotatorHandleInSlot>("Slot/HandleInSlot")->isDroppedIdle)
      << "the handle shows resting in its slot";
  saver->Save(record);
  EXPECT_TRUE(record.isGatePuzzleSolved);
  // Loading can set the solved state but not take it back.
  saver->Load({false});
  EXPECT_TRUE(Solved()) << "a false value changes nothing";
  // The hero does occupy the trigger, as the last check confirms, so the gate stays down because
  // it is solved and not because it went unnoticed.
  WalkTo(kGateTriggerX);
  harness->Seconds(1.5f);
  EXPECT_FLOAT_EQ(GateY(), -2);
  EXPECT_TRUE(GateController::isGateTriggered);
}

}  // namespace

namespace {

// The hand stands at (1, 2) and its middle is a child at (0.5, -0.5), so a held object has to be
// at (1.5, 1.5).
TEST(BlueHand, GrabPlaysItsAnimationAndHoldsTheGrabbedObjectAtItsMiddle) {
  beehive_test::TestWorld harness(beehive_test::kPhysics, beehive_test::ShippedContentDir());
  ASSERT_NE(harness.LoadText("Hand", R"({"objects": [
    {"name": "BlueHand", "position": [1, 2], "behaviours": [{"type": "SkeletonAnimation", "skeleton": "blueHand"},
      {"type": "HandController", "Instance": "BlueHand", "handMiddle": "BlueHand/Middle"}], "children": [{"name": "Middle", "position": [0.5, -0.5]}]},
    {"name": "Handle", "position": [-3, 0], "behaviours": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.4, 0.4]},
      {"type": "SpriteRenderer", "shape": "Rectangle", "size": [0.4, 0.4]}]}]})"),
            nullptr);
  harness.Frames(1);
  auto* hand = harness.Get<beehive::HandController>("BlueHand");
  auto* skeleton = harness.Get<eng::SkeletonAnimation>("BlueHand");
  ASSERT_TRUE(hand && skeleton);
  hand->SetCurrentState(beehive::HandMovementStates::Grab);
  ASSERT_TRUE(skeleton->state().GetCurrent(0));
  EXPECT_EQ(skeleton->state().GetCurrent(0)->animationName, "Grab");
  EXPECT_EQ(hand->StateName(), "Grab");
  eng::Object* handle = harness.Find("Handle");
  // The handle is first shown to fall, so that its standing still after the grab is the hand's
  // doing: it becomes kinematic and a child of the hand.
  harness.Frames(5);
  EXPECT_LT(handle->position().y, 0) << "a loose handle falls";
  hand->grabbedObject = handle;
  harness.Frames(5);
  EXPECT_EQ(handle->parent(), &hand->object());
  EXPECT_NEAR(handle->position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(handle->position().y, 1.5f, 1e-4f);
  EXPECT_TRUE(handle->GetBehaviour<eng::Rigidbody2D>()->isKinematic());
  EXPECT_EQ(handle->GetBehaviour<eng::SpriteRenderer>()->sortingOrder, 4);
  hand->SetCurrentState(beehive::HandMovementStates::Static);
  EXPECT_EQ(skeleton->state().GetCurrent(0)->animationName, "Static");
}

}  // namespace

namespace {

// Covers the way into the slot that the gate level leaves out: here the slot has a trigger
// collider, and the falling handle activates it without a cutscene.
TEST(RotatorHandleSlot, AHandleDroppingIntoTheSlotsAreaActivatesIt) {
  beehive_test::TestWorld harness(beehive_test::kPhysics, beehive_test::ShippedContentDir());
  ASSERT_NE(harness.LoadText("Slot", R"({"objects": [
    {"name": "Slot", "position": [0, 0], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]},
      {"type": "RotatorHandleSlotController", "handleSprite": "Slot/HandleSprite"}],
     "children": [{"name": "HandleSprite", "behaviours": [{"type": "Animator", "controller": "handleSprite"}]}]},
    {"name": "Handle", "position": [0, 3], "behaviours": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.4, 0.4]}]}]})"),
            nullptr);
  int activated = 0;
  beehive::GameEvents::current()->onHandleSlotActivated.Subscribe(harness.Find("Slot"), [&] { ++activated; });
  auto* sprite = harness.Get<eng::Animator>("Slot/HandleSprite");
  // After ten frames the handle is still well above the slot: its lower edge starts at y = 2.8 and
  // the slot's top is at 0.5. Nothing may happen before the two touch.
  harness.Frames(10);
  EXPECT_EQ(activated, 0);
  EXPECT_FALSE(sprite->GetBool("isDrop"));
  ASSERT_TRUE(harness.StepUntil([&] { return activated > 0; }, 2)) << "the handle falls into the slot";
  EXPECT_TRUE(sprite->GetBool("isDrop"));
}

}  // namespace
