// The small interactives of the beehive levels: the pad creature and its bouncy pad, the clink of a
// struck activator, the spawner, the trophy creature and the click-barrier notifier.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/hero/hero_state_manager.h"
#include "game/mechanisms/bounce_obj_back_collider.h"
#include "game/mechanisms/jump_pad.h"
#include "game/mechanisms/jump_pad_animation_trigger.h"
#include "game/mechanisms/object_hit.h"
#include "game/mechanisms/object_spawner.h"
#include "game/mechanisms/trophy_collector_controller.h"
#include "game/puzzles/throw.h"
#include "support/small_level.h"

namespace {

// Layers: Hero 6, Companion 7, Interactives 10. A mask of Companion and Interactives (128 + 1024)
// names the higher of the two only.
constexpr int kTwoLayerMask = 128 + 1024;

// The left ground (x -8..0), the creature (0..6) and the right ground (6..12) meet edge to edge
// with their tops at y -3, so the hero can walk over the creature's back without a gap. The pad
// hangs apart at x -5 with its top at y 1.25, and the ball and the pebble start side by side above
// it. The hero is the last entry of the list, so extra has to start with a comma or be empty.
std::string PadLevel(const std::string& extra) {
  beehive_test::SmallLevel level;
  level.ui = beehive_test::SmallLevel::UiManager(beehive_test::SmallLevel::kPlayable);
  return level.Text(R"(
  {"name": "GroundLeft", "tag": "Walk", "layer": "Ground", "position": [-4, -3.5], "behaviours": [{"type": "BoxCollider2D", "size": [8, 1]}]},
  {"name": "GroundRight", "tag": "Walk", "layer": "Ground", "position": [9, -3.5], "behaviours": [{"type": "BoxCollider2D", "size": [6, 1]}]},
  {"name": "Vezuviza", "tag": "Walk", "layer": "Ground", "position": [3, -3.5], "behaviours": [
     {"type": "BoxCollider2D", "size": [6, 1]},
     {"type": "JumpPadAnimationTrigger", "_animator": "Vezuviza/Body"}],
   "children": [{"name": "Body", "behaviours": [{"type": "Animator", "controller": "jumpPadCreature"}]}]},
  {"name": "Pad", "position": [-5, 1], "behaviours": [
     {"type": "BoxCollider2D", "size": [2, 0.5]},
     {"type": "Animator", "controller": "jumpPad"},
     {"type": "JumpPad", "affectedObjLayer": 1152, "jumpForce": 6, "jumpPadAnimator": "Pad"},
     {"type": "ObjectHit", "hitLayerMask": 1152}]},
  {"name": "BeeBall", "layer": "Interactives", "position": [-5.4, 2.5], "behaviours": [
     {"type": "Rigidbody2D", "mass": 1}, {"type": "CircleCollider2D", "radius": 0.3}]},
  {"name": "Pebble", "layer": "Companion", "position": [-4.6, 2.5], "behaviours": [
     {"type": "Rigidbody2D", "mass": 1}, {"type": "CircleCollider2D", "radius": 0.3}]},
  {"template": "Hero", "name": "Hero", "position": [-2, -3]})" +
                    extra);
}

class PadLevelTest : public beehive_test::SmallLevelTest {
 protected:
  void SetUp() override {
    // A fatal failure inside LoadLevel returns from that function alone. The wrapper makes SetUp
    // stop as well, before the lookups below use a level that did not load.
    ASSERT_NO_FATAL_FAILURE(LoadLevel("PadLevel", PadLevel("")));
    sfx = harness->Get<beehive::SFXManager>("Sounds");
    creature = harness->Get<beehive::JumpPadAnimationTrigger>("Vezuviza");
    pad = harness->Get<beehive::JumpPad>("Pad");
    ASSERT_TRUE(sfx && creature && pad);
    // No game manager here to hand over the sound player.
    creature->sfxManager = pad->sfxManager = sfx;
    // ObjectHit sits on the same object as JumpPad but has a sound player of its own to fill in.
    harness->Get<beehive::ObjectHit>("Pad")->sfxManager = sfx;
  }
  // The animator belongs to the child Body and is reached through the creature's own reference,
  // the one its code drives.
  eng::Animator& CreatureAnim() { return *creature->_animator; }

  beehive::SFXManager* sfx = nullptr;
  beehive::JumpPadAnimationTrigger* creature = nullptr;
  beehive::JumpPad* pad = nullptr;
};

// The pad's mask 1152 is 128 + 1024. The ball is on layer 10 (1024) and gets the kick; the pebble
// is on layer 7 (128), and though its bit is set as well, it has to land without one. Both fall
// from y 2.5, so the layer is what tells them apart.
TEST_F(PadLevelTest, OnlyTheHigherLayerOfATwoLayerMaskBouncesOffThePad) {
  auto* ball = harness->Get<eng::Rigidbody2D>("BeeBall");
  auto* pebble = harness->Get<eng::Rigidbody2D>("Pebble");
  // The kick and the squeeze last for a short time within the 60 frames, so the loop keeps the
  // highest upward speed and whether the flag was ever set. Values read after the loop could miss
  // both.
  float ballUp = 0, pebbleUp = 0;
  bool squeezed = false;
  for (int i = 0; i < 60; ++i) {
    harness->Frames(1);
    ballUp = std::max(ballUp, ball->velocity().y);
    pebbleUp = std::max(pebbleUp, pebble->velocity().y);
    squeezed = squeezed || pad->jumpPadAnimator->GetBool("isSqueezing");
  }
  EXPECT_GT(ballUp, 3.0f) << "the bee ball (Interactives) got the pad's kick";
  EXPECT_LT(pebbleUp, 0.5f) << "a body on the lower layer of the mask just lands";
  EXPECT_TRUE(squeezed);
  EXPECT_TRUE(log.Contains("Playing clip 'VezuvizaSFX_BeeBallHit"));
  EXPECT_TRUE(log.Contains("Playing clip 'MiscBeesSFX_BeeBallHitSwitchActivator"));
  // The pad's top is at y 1.25, so a ball of radius 0.3 whose centre is above 3.5 is well clear of
  // it.
  harness->StepUntil([&] { return ball->object().position().y > 3.5f; }, 1.0f);
  EXPECT_FALSE(pad->jumpPadAnimator->GetBool("isSqueezing")) << "the pad lets go once the ball is off it";
}

// The creature's walk needs two things at once: the hero touching it and the hero moving. The test
// takes away one at a time, first the movement while the contact stays, then the contact while the
// movement goes on, and expects idling both times.
TEST_F(PadLevelTest, TheCreatureWalksWhileTheHeroWalksOnItAndIdlesWhenItStops) {
  EXPECT_FALSE(creature->isHeroTouching);
  harness->Tap({4, -3.3f});  // onto the creature's back
  ASSERT_TRUE(harness->StepUntil([&] { return creature->isHeroTouching; }, 3.0f)) << "the hero reached the creature";
  // Both conditions are tested in the same step, as the animator may follow the contact by a
  // frame.
  ASSERT_TRUE(harness->StepUntil([&] { return hero->isMoving && CreatureAnim().GetBool("isWalking"); }, 1.0f));
  EXPECT_FALSE(CreatureAnim().GetBool("isIdle"));
  EXPECT_TRUE(log.Contains("Looping clip 'VezuvizaSFX_Walk' started"));
  ASSERT_TRUE(harness->StepUntil([&] { return !hero->isMoving; }, 10.0f)) << "the hero stops on its back";
  // The creature gets two frames to notice that the hero has stopped before its animator is read.
  harness->Frames(2);
  EXPECT_TRUE(creature->isHeroTouching);
  EXPECT_FALSE(CreatureAnim().GetBool("isWalking"));
  EXPECT_TRUE(CreatureAnim().GetBool("isIdle"));
  // x 10 is on the right ground, four units past the creature's edge at 6, so the hero is still
  // walking when the contact ends.
  harness->Tap({10, -3.3f});  // off the far side
  ASSERT_TRUE(harness->StepUntil([&] { return !creature->isHeroTouching; }, 10.0f));
  harness->Frames(1);
  EXPECT_TRUE(hero->isMoving);
  // The map holds the running sounds by name, so a count of 0 means the loop was taken out, not
  // just turned down.
  EXPECT_EQ(sfx->activeSFXAudioSources.count("VezuvizaSFX_Walk"), 0u) << "the walking sound stopped";
  EXPECT_FALSE(CreatureAnim().GetBool("isWalking")) << "the hero walks on, but no longer on the creature";
  EXPECT_TRUE(CreatureAnim().GetBool("isIdle"));
}

// The spawner only answers events with its id; "not allowed" stops the drops.
TEST(ObjectSpawnerTest, DropsCopiesAtItsIntervalWhileAllowed) {
  beehive_test::TestWorld harness(beehive_test::kNoFacility, beehive_test::ShippedContentDir());
  harness.quitAtEnd = true;
  // The template is a bare object without a body, so a copy stays where it was made and can still
  // be checked against the spawner's height later.
  harness.Put("templates/HoneyDrop.json", R"({"name": "HoneyDrop"})");
  ASSERT_NE(harness.LoadText("Spawner", R"({"objects": [
    {"name": "Spawner", "position": [2, 5], "behaviours": [
       {"type": "ObjectSpawner", "id": 4, "timeInterval": 0.5, "objectToSpawn": "HoneyDrop"}]}]})"),
            nullptr);
  harness.Frames(1);
  auto* spawner = harness.Get<beehive::ObjectSpawner>("Spawner");
  ASSERT_NE(spawner, nullptr);
  auto* hub = beehive::GameEvents::current();
  // Every count also checks the height of all copies so far, so a drop in the wrong place fails at
  // the next count.
  auto count = [&] {
    int n = 0;
    for (eng::Object* o : harness.world().AllObjects())
      if (o->name == "HoneyDrop") {
        EXPECT_NEAR(o->position().y, 5, 1e-4f) << "dropped at the spawner";
        ++n;
      }
    return n;
  };
  hub->AllowInstantiation(5, true);
  // 0.6 s is longer than the interval of 0.5, so a spawner that wrongly answered id 5 would have
  // dropped something by now.
  harness.Seconds(0.6f);
  EXPECT_EQ(count(), 0) << "another spawner's event";
  hub->AllowInstantiation(4, true);
  // No frame runs between the event and this count, so the first copy has to be made inside the
  // event call itself.
  EXPECT_EQ(count(), 1) << "the first drop comes at once";
  // Counted from the first drop, 1.1 s takes in the drops at 0.5 and 1.0, which makes three in
  // all.
  harness.Seconds(1.1f);
  EXPECT_EQ(count(), 3) << "then one every 0.5 s";
  hub->AllowInstantiation(5, false);
  // The time since the first drop is now 1.6 s, which adds the drop at 1.5. Had the stop for id 5
  // counted, the number would still be 3.
  harness.Seconds(0.5f);
  EXPECT_EQ(count(), 4) << "another id's stop leaves it dropping";
  hub->AllowInstantiation(4, false);
  EXPECT_FALSE(spawner->IsSpawning());
  // 1.5 s is room for about three more drops, so an unchanged count shows that the stop holds.
  harness.Seconds(1.5f);
  EXPECT_EQ(count(), 4);
}

// The stone has no layer set and falls through the area under gravity, so the events come from
// real contacts and not from direct calls to the handlers.
TEST(ClickBarrierInitiateTriggerTest, TellsTheHubWhenAnyBodyComesAndGoes) {
  beehive_test::TestWorld harness(beehive_test::kPhysics, beehive_test::ShippedContentDir());
  harness.quitAtEnd = true;
  ASSERT_NE(harness.LoadText("Barrier", R"({"objects": [
    {"name": "Area", "position": [0, 0], "behaviours": [
       {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]}, {"type": "ClickBarrierInitiateTrigger", "id": 12}]},
    {"name": "Stone", "position": [0, 3], "behaviours": [
       {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2}]}]})"),
            nullptr);
  // Both events write into one list, so the comparison checks the order and that each came exactly
  // once, besides the id.
  std::vector<std::pair<char, int>> heard;
  auto* hub = beehive::GameEvents::current();
  eng::Connection in = hub->onClickBarrierInitiateTriggerEnter.Subscribe([&](int id) { heard.push_back({'+', id}); });
  eng::Connection out = hub->onClickBarrierInitiateTriggerExit.Subscribe([&](int id) { heard.push_back({'-', id}); });
  harness.Seconds(3);  // the stone falls through
  // The handlers hold a reference to heard, which is declared after the harness and so destroyed
  // before it. Unsubscribing keeps a late event from writing to a list that is gone.
  hub->onClickBarrierInitiateTriggerEnter.Unsubscribe(in);
  hub->onClickBarrierInitiateTriggerExit.Unsubscribe(out);
  EXPECT_EQ(heard, (std::vector<std::pair<char, int>>{{'+', 12}, {'-', 12}}));
}

}  // namespace

namespace {

// The trophy creature as the player meets it: a finger tap on the trophy's button.
class TrophyTest : public ::testing::Test {
 protected:
  // The tests call this themselves instead of using SetUp, because the flag is written into the
  // level text and has to be known before loading. The trophy is a button with id 9, and its
  // controller listens for that id, so a tap on it and a direct BtnClick(9) lead to the same
  // result.
  void Load(bool animateFirst) {
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kEverything, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    const std::string scene = std::string(R"({"objects": [
      {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
      {"name": "InputReader", "behaviours": [{"type": "InputReader"}]},
      {"name": "InteractivesInputManager", "behaviours": [{"type": "InteractivesInputManager"}]},
      {"name": "UI", "behaviours": [
         {"type": "UIManager", "isGameInteractionAllowed": true},
         {"type": "PopUpController", "overlay": "UI/Dim", "achievementPopUp": "UI/Achievement"}],
       "children": [{"name": "Dim", "active": false}, {"name": "Achievement", "active": false}]},
      {"name": "Creature", "position": [-2, 0], "behaviours": [
         {"type": "SkeletonAnimation", "skeleton": "queenBee", "animationName": "IdleWithTrophy", "loop": true}]},
      {"name": "Trophy", "tag": "Button", "position": [1, 0], "behaviours": [
         {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "InGameBtn", "id": 9},
         {"type": "TrophyCollectorController", "creature": "Creature", "shouldCreatureAnimateBefore": )") +
                                                   (animateFirst ? "true" : "false") + R"(,
          "releaseTrophyAnimation": {"animationName": "Appear"}, "idleWithoutTrophyAnimation": {"animationName": "idle"},
          "barriersToBeRemoved": ["WallLeft", "WallRight"]}]},
      {"name": "WallLeft", "position": [-4, 0]},
      {"name": "WallRight", "position": [4, 0]}]})";
    ASSERT_NE(harness->LoadText("Throne", scene), nullptr);
    harness->Frames(2);
    skeleton = harness->Get<eng::SkeletonAnimation>("Creature");
    ASSERT_NE(skeleton, nullptr);
  }
  // Gives the name of the animation playing on track 0, or an empty text when nothing plays there,
  // so callers can compare it without a null check.
  std::string Current() {
    eng::TrackEntryPtr e = skeleton->state().GetCurrent(0);
    return e ? e->animationName : "";
  }
  bool Shown(const char* path) { return harness->Find(path)->activeSelf(); }

  std::unique_ptr<beehive_test::TestWorld> harness;
  eng::SkeletonAnimation* skeleton = nullptr;
};

// The order matters here: the release animation starts first, the popup and the removal of the
// barriers follow together at its half, and the idle pose waits until it has ended.
TEST_F(TrophyTest, ATapOnTheTrophyHandsItOverThenCelebratesAndOpensTheWay) {
  Load(true);
  harness->TapObject("Trophy");
  ASSERT_TRUE(harness->StepUntil([&] { return Current() == "Appear"; }, 0.6f)) << "the creature releases the trophy";
  // This has to be read as soon as the release starts; a few more steps and the popup would be
  // due.
  EXPECT_FALSE(Shown("UI/Achievement")) << "the popup waits for half the release";
  EXPECT_TRUE(Shown("WallLeft"));
  ASSERT_TRUE(harness->StepUntil([&] { return Shown("UI/Achievement"); }, 0.6f));
  EXPECT_TRUE(Shown("UI/Dim"));
  EXPECT_FALSE(Shown("WallLeft"));
  EXPECT_FALSE(Shown("WallRight"));
  // One queued entry means that the idle pose waits behind the running release. If it had been set
  // directly, it would have cut the release short and the queue would be empty.
  EXPECT_EQ(skeleton->state().QueuedCount(0), 1u) << "idling without the trophy comes after the release";
  harness->Seconds(0.6f);
  EXPECT_EQ(Current(), "idle");
  EXPECT_TRUE(skeleton->state().GetCurrent(0)->loop);
}

// With shouldCreatureAnimateBefore off there is nothing to wait for. Button 8 goes first, while
// the popup is still hidden and the walls still stand, as its effect could not be seen after
// button 9.
TEST_F(TrophyTest, WithoutTheReleaseAnimationThePopupAndBarriersComeAtOnceAndOtherButtonsDoNothing) {
  Load(false);
  beehive::GameEvents::current()->BtnClick(8);
  harness->Frames(1);
  EXPECT_FALSE(Shown("UI/Achievement"));
  EXPECT_TRUE(Shown("WallLeft"));
  beehive::GameEvents::current()->BtnClick(9);
  // No frame is stepped after the click, so the popup and the barriers have to change within the
  // event call.
  EXPECT_TRUE(Shown("UI/Achievement"));
  EXPECT_FALSE(Shown("WallLeft"));
  EXPECT_EQ(Current(), "IdleWithTrophy") << "the creature keeps its pose";
}

}  // namespace

namespace {

// The bumper: bee balls of its layer are thrown back to its target; the hero bumping into it stands
// idle once it is off it; a bumper may burst after a bounce.
class Bumper : public beehive_test::SmallLevelTest {
 protected:
  // The bumper covers x 7.5..8.5 and the thrower starts at x 6.5 with radius 0.3, which leaves a
  // gap of 0.7 between them. Its gravity is off, so it stays level until a test pushes it.
  // HeroBumper covers x -8..-7 at the left end of the ground and takes layer 64, the hero's.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadLevel("BumperLevel", PadLevel(R"(,
      {"name": "Bumper", "position": [8, -1], "behaviours": [
         {"type": "BoxCollider2D", "size": [1, 4]},
         {"type": "Animator", "controller": "jumpPad"},
         {"type": "BounceObjBackCollider", "bouncedObjectLayer": 1024, "jumpPadAnimator": "Bumper",
          "bouncedObjectThrowTarget": "BumperTarget", "bounceVFX": "Bumper/Flash", "vezuvizaHeroHitSfxName": "HeroHit",
          "shouldDestroyAfterBouncing": true},
         {"type": "ObjectExplode", "objectToExplode": "Bumper/Face", "shouldPlaySFX": false}],
       "children": [{"name": "Flash", "active": false}, {"name": "Face"}]},
      {"name": "BumperTarget", "position": [2, 4]},
      {"name": "Thrower", "layer": "Interactives", "position": [6.5, -1], "behaviours": [
         {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.3},
         {"type": "Throw", "throwDuration": 1, "arcHeight": 2}]},
      {"name": "HeroBumper", "position": [-7.5, -2], "behaviours": [
         {"type": "BoxCollider2D", "size": [1, 2]},
         {"type": "BounceObjBackCollider", "bouncedObjectLayer": 64, "vezuvizaHeroHitSfxName": "HeroHit"}]})")));
    sfx = harness->Get<beehive::SFXManager>("Sounds");
    // Both bumpers play a sound on contact, so each needs the player before a body reaches it.
    for (const char* path : {"Bumper", "HeroBumper"}) harness->Get<beehive::BounceObjBackCollider>(path)->sfxManager = sfx;
  }

  beehive::SFXManager* sfx = nullptr;
};

TEST_F(Bumper, ABeeBallRunningIntoItIsThrownBackToTheTargetWithAFlashAndTheBumperBursts) {
  eng::Object* ball = harness->Find("Thrower");
  auto* body = harness->Get<eng::Rigidbody2D>("Thrower");
  // At 4 units a second the gap of 0.7 is crossed in about 0.18 s, well within the limit of 1 s
  // below.
  body->SetVelocity({4, 0});
  ASSERT_TRUE(harness->StepUntil([&] { return harness->Get<beehive::Throw>("Thrower")->IsThrowing(); }, 1))
      << "the ball never reached the bumper";
  // The push has done its work; clearing it leaves the path to the target to the throw alone.
  body->SetVelocity({0, 0});
  EXPECT_TRUE(harness->Find("Bumper/Flash")->activeSelf());
  EXPECT_TRUE(harness->Get<eng::Animator>("Bumper")->GetBool("isSqueezing"));
  EXPECT_TRUE(log.Contains("Playing clip 'VezuvizaSFX_HeroHit"));
  // This ObjectExplode has no delay set, so the face is already hidden in the step in which the
  // bounce was seen.
  EXPECT_FALSE(harness->Find("Bumper/Face")->activeSelf()) << "this bumper bursts after a bounce";
  // The throw takes 1 s, so after 1.1 s the ball should be at the target (2, 4), and the pad has
  // had time to let go.
  harness->Seconds(1.1f);
  EXPECT_NEAR(ball->position().x, 2, 0.2f) << "thrown to the target";
  EXPECT_NEAR(ball->position().y, 4, 0.2f);
  EXPECT_FALSE(harness->Get<eng::Animator>("Bumper")->GetBool("isSqueezing"));
  // Together with the 1.1 s above this makes 1.6 s since the bounce, just past the flash's 1.5.
  harness->Seconds(0.5f);
  EXPECT_FALSE(harness->Find("Bumper/Flash")->activeSelf()) << "the flash lasts 1.5 s";
}

TEST_F(Bumper, TheHeroBumpingIntoItStandsIdleOnceOffIt) {
  // The tapped point lies inside the bumper's box (x -8..-7), so the hero can never reach it and
  // goes on trying to walk. That is why it still counts as moving after the contact.
  harness->Tap({-7.8f, -3.3f});  // walk left into the bumper
  ASSERT_TRUE(harness->StepUntil([&] { return log.Contains("Playing clip 'VezuvizaSFX_HeroHit"); }, 6))
      << "the hero never touched the bumper";
  EXPECT_TRUE(hero->isMoving) << "still pressing on";
  // The shift of 1.5 breaks the contact by hand, and the three frames let physics report it.
  // Leaving the bumper is what has to end the walk, as the tapped point is still not reached.
  hero->object().Translate({1.5f, 0, 0});  // knocked back off it
  harness->Frames(3);
  EXPECT_FALSE(hero->isMoving);
  EXPECT_EQ(hero->StateName(), "HeroIdle");
}

}  // namespace

namespace {

// The keeper as the finish level places it: its template, tapped by a finger.
TEST(TrophyKeeperTemplate, ATapHandsTheTrophyOverAndLiftsTheThroneBarrier) {
  // The level entry gives the controller just its barrier list. The creature, the animations and
  // the button have to come from the template, so this test fails if the template loses one of
  // them or if the entry's behaviour replaces the template's settings instead of adding to them.
  beehive_test::TestWorld harness(beehive_test::kEverything, beehive_test::ShippedContentDir());
  harness.quitAtEnd = true;
  ASSERT_NE(harness.LoadText("Finish", R"({"objects": [
    {"name": "InputManager", "behaviours": [{"type": "InputManager"}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "PlayerInputManager", "behaviours": [{"type": "PlayerInputManager"}]},
    {"name": "InputReader", "behaviours": [{"type": "InputReader"}]},
    {"name": "InteractivesInputManager", "behaviours": [{"type": "InteractivesInputManager"}]},
    {"name": "UI", "behaviours": [
       {"type": "UIManager", "isGameInteractionAllowed": true},
       {"type": "PopUpController", "achievementPopUp": "UI/AchievementPopUp"}],
     "children": [{"name": "AchievementPopUp", "active": false}]},
    {"template": "TrophyKeeper", "name": "TrophyKeeper", "position": [1, 0], "behaviours": [
       {"type": "TrophyCollectorController", "barriersToBeRemoved": ["ThroneBarrier"]}]},
    {"name": "ThroneBarrier", "tag": "Wall", "position": [5, 1]}]})"),
            nullptr);
  harness.Frames(2);
  auto* skeleton = harness.Get<eng::SkeletonAnimation>("TrophyKeeper/Keeper");
  ASSERT_NE(skeleton, nullptr);
  auto current = [&] {
    eng::TrackEntryPtr e = skeleton->state().GetCurrent(0);
    return e ? e->animationName : std::string();
  };
  // The pose is checked before the tap, so that the later changes are known to come from it.
  EXPECT_EQ(current(), "idleWithTrophy");
  harness.TapObject("TrophyKeeper");
  // Each limit covers one stage: the tap starts the release, the popup and the barrier come during
  // it, and the idle pose follows once it is over.
  ASSERT_TRUE(harness.StepUntil([&] { return current() == "releaseTrophy"; }, 0.6f));
  ASSERT_TRUE(harness.StepUntil([&] { return harness.Find("UI/AchievementPopUp")->activeSelf(); }, 0.8f));
  EXPECT_FALSE(harness.Find("ThroneBarrier")->activeSelf());
  ASSERT_TRUE(harness.StepUntil([&] { return current() == "idleWithoutTrophy"; }, 0.8f));
}

}  // namespace

namespace {

// Vezuviza from its template: a bee ball (as heavy and draggy as the BeeBall template's) dropped on its
// back is kicked up a few units, towards the lever above the shaft's floor; a pebble of another layer
// just lands.
TEST(VezuvizaTemplate, ABeeBallOnItsBackBouncesUp) {
  // The ball and the pebble fall 0.7 apart while their radii add up to 0.5, so they do not touch
  // on the way down and the pebble cannot pick up speed from the ball. The ball is on the BeeBall
  // layer, the pebble on Interactives.
  beehive_test::TestWorld harness(beehive_test::kEverything, beehive_test::ShippedContentDir());
  harness.quitAtEnd = true;
  ASSERT_NE(harness.LoadText("Shaft", R"({"objects": [
    {"name": "Ground", "tag": "Walk", "layer": "Ground", "position": [0, -0.5], "behaviours": [{"type": "BoxCollider2D", "size": [20, 1]}]},
    {"template": "Vezuviza", "name": "Vezuviza", "position": [0, 0]},
    {"name": "BeeBall", "layer": "BeeBall", "position": [-0.2, 2.5], "behaviours": [
       {"type": "Rigidbody2D", "mass": 0.3, "linearDrag": 1}, {"type": "CircleCollider2D", "radius": 0.3}]},
    {"name": "Pebble", "layer": "Interactives", "position": [-0.9, 4], "behaviours": [
       {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2}]}]})"),
            nullptr);
  auto* ball = harness.Get<eng::Rigidbody2D>("BeeBall");
  auto* pebble = harness.Get<eng::Rigidbody2D>("Pebble");
  // The highest values over the 150 frames are kept, because the kick lasts a moment and the ball
  // is falling again before the loop ends.
  float ballUp = 0, pebbleUp = 0, peak = 0;
  for (int i = 0; i < 150; ++i) {
    harness.Frames(1);
    ballUp = std::max(ballUp, ball->velocity().y);
    pebbleUp = std::max(pebbleUp, pebble->velocity().y);
    peak = std::max(peak, ball->object().position().y);
  }
  EXPECT_GT(ballUp, 5.0f) << "the pad on its back kicked the ball";
  // Heights are measured from the template's own Back object, so the limits of 3 and 7 still hold
  // if the back is moved up or down in the template.
  const float pad = harness.Find("Vezuviza/Back")->position().y;
  EXPECT_GT(peak - pad, 3.0f);
  EXPECT_LT(peak - pad, 7.0f) << "high enough for the lever, not out of the shaft";
  // The limit is 1 and not 0, which leaves room for a small rebound on landing; a kick like the
  // ball's would be over 5.
  EXPECT_LT(pebbleUp, 1.0f);
}

}  // namespace
