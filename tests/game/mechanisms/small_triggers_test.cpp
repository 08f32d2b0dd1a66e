// The small level triggers on a level of their own, walked through by taps: the points button shown
// and hidden along the way, the hero's taps given back, a pushed block frozen once it leaves its track,
// a bin that destroys what falls in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/audio/sfx_manager.h"
#include "game/companion/companion_manager.h"
#include "game/hero/hero_state_manager.h"
#include "game/input/hero_input_manager.h"
#include "game/mechanisms/companion_activate_trigger.h"
#include "game/mechanisms/destroy_basic.h"
#include "game/mechanisms/object_explode.h"
#include "game/mechanisms/restore_hero_actions_trigger.h"
#include "game/mechanisms/set_rb_to_static_trigger.h"
#include "game/mechanisms/ui_activator_trigger.h"
#include "support/small_level.h"

namespace {

// The input layer, a camera, an interface manager with a points button, "Walk" ground (top at y = -3)
// from x = -8 to 14 and the real Hero at x = 0; a test's own objects come after.
std::string TriggerLevel(const std::string& extra) {
  beehive_test::SmallLevel level;
  level.cameraX = 3;
  level.cameraSize = 8;
  level.ui = beehive_test::SmallLevel::UiManager(std::string(beehive_test::SmallLevel::kPlayable) +
                                                 R"(, "puzzleUnlockPointsBtn": "PointsBtn")") +
             R"(,
  {"name": "PointsBtn", "active": false})";
  return level.Text(R"(
  {"name": "Ground", "tag": "Walk", "layer": "Ground", "position": [3, -3.5], "behaviours": [{"type": "BoxCollider2D", "size": [22, 1]}]},
  {"template": "Hero", "name": "Hero", "position": [0, -3]})" +
                    extra);
}

class TriggerLevelTest : public beehive_test::SmallLevelTest {
 protected:
  virtual std::string Extra() const { return ""; }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadLevel("TriggerLevel", TriggerLevel(Extra())));
    heroInput = beehive::HeroInputManager::instance();
    ASSERT_NE(heroInput, nullptr);
    harness->Seconds(0.5f);  // the hero settles
  }
  float HeroX() const { return hero->object().position().x; }
  // Steps until the hero has walked past x (either way); false after `seconds`.
  bool WalkPast(float x, bool right, float seconds = 6) {
    return harness->StepUntil([&] { return right ? HeroX() > x : HeroX() < x; }, seconds);
  }
  bool ButtonShown() { return harness->Find("PointsBtn")->activeSelf(); }

  beehive::HeroInputManager* heroInput = nullptr;
};

// Along the ground: the points button comes on at x = 1.5 and off at x = 4.5; the hero's taps come
// back at x = 3. (A walk slows down over its second half, so the stretch is short.)
class WalkThrough : public TriggerLevelTest {
 protected:
  std::string Extra() const override {
    return R"(,
  {"name": "PointsOn", "position": [1.5, -1.5], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 3]}, {"type": "UIActivatorTrigger"}]},
  {"name": "RestoreActions", "position": [3, -1.5], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 3]},
    {"type": "RestoreHeroActionsTrigger", "triggerActivatesByLayer": 64}]},
  {"name": "PointsOff", "position": [4.5, -1.5], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 3]},
    {"type": "UIActivatorTrigger", "activatePuzzleUnlockPointsBtn": false}]})";
  }
};

TEST_F(WalkThrough, ThePointsButtonFollowsTheHeroAndItsTapsComeBackAtTheTrigger) {
  harness->Tap({6, -3.2f});
  ASSERT_TRUE(WalkPast(0.5f, true));
  // A story beat takes the hero's taps away while it walks on.
  heroInput->isHeroActionsAllowed = false;
  harness->Tap({-6, -3.2f});
  ASSERT_TRUE(WalkPast(2, true)) << "the refused tap does not turn the hero back; hero at x = " << HeroX();
  EXPECT_TRUE(ButtonShown());
  EXPECT_FALSE(heroInput->isHeroActionsAllowed);
  ASSERT_TRUE(WalkPast(3.5f, true)) << "hero at x = " << HeroX();
  EXPECT_TRUE(heroInput->isHeroActionsAllowed);
  ASSERT_TRUE(WalkPast(5, true)) << "hero at x = " << HeroX();
  EXPECT_FALSE(ButtonShown());

  // The taps work again: back the whole way, and every trigger acts again on the way.
  ASSERT_TRUE(harness->StepUntil([&] { return !hero->isMoving; }, 4));
  harness->Tap({0.5f, -3.2f});
  ASSERT_TRUE(WalkPast(1, false)) << "hero at x = " << HeroX();
  EXPECT_TRUE(ButtonShown()) << "PointsOff, then PointsOn, on the way back";
}

TEST_F(WalkThrough, ThePointsButtonTriggerActsOnAnyBodyAndNothingWithoutAnInterface) {
  // A falling crate on no particular layer switches it too.
  eng::Object* crate = world->CreateObject("Crate");
  crate->SetPosition({4.5f, 2, 0});
  crate->AddBehaviour<eng::Rigidbody2D>();
  crate->AddBehaviour<eng::BoxCollider2D>();
  harness->Find("PointsBtn")->SetActive(true);
  ASSERT_TRUE(harness->StepUntil([&] { return !ButtonShown(); }, 3));

  world->Destroy(harness->Find("UIManager"));
  harness->Frames(1);
  auto* trigger = harness->Get<beehive::UIActivatorTrigger>("PointsOn");
  trigger->OnTriggerEnter2D(crate->GetBehaviour<eng::Collider2D>());
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(log.CountOf(eng::LogLevel::Error), 0u);
}

TEST_F(WalkThrough, OnlyTheConfiguredLayerGivesTheTapsBack) {
  struct Case {
    int layer;
    int mask;
    bool restored;
  };
  const Case cases[] = {{6, 64, true}, {7, 64, false}, {6, 128, false}, {7, 128 + 64, true} /* the higher layer */,
                        {6, 0, false}};
  auto* trigger = harness->Get<beehive::RestoreHeroActionsTrigger>("RestoreActions");
  eng::Object* body = world->CreateObject("Body");
  auto* collider = body->AddBehaviour<eng::BoxCollider2D>();
  for (const Case& c : cases) {
    heroInput->isHeroActionsAllowed = false;
    body->layer = c.layer;
    trigger->triggerActivatesByLayer = c.mask;
    trigger->OnTriggerEnter2D(collider);
    EXPECT_EQ(heroInput->isHeroActionsAllowed, c.restored) << "layer " << c.layer << ", mask " << c.mask;
  }
}

// A block on the "Interactives" layer in a track from x = 1 to 4, which freezes it once it leaves;
// a bin at x = 12 for balls on that layer.
class PushedBlock : public TriggerLevelTest {
 protected:
  std::string Extra() const override {
    return R"(,
  {"name": "Block", "layer": "Interactives", "position": [2, -2.5], "behaviours": [
    {"type": "Rigidbody2D", "mass": 0.5, "freezeRotation": true}, {"type": "BoxCollider2D", "size": [1, 1]}]},
  {"name": "Track", "position": [2.5, -2.5], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [3, 1]},
    {"type": "SetRBToStaticTrigger", "collisionLayer": 1024, "rb": "Block"}]},
  {"name": "Bin", "position": [12, -2], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 1]}, {"type": "DestroyBasic", "triggerActivatesByLayer": 1024}]})";
  }
  eng::Rigidbody2D* Block() { return harness->Get<eng::Rigidbody2D>("Block"); }
};

TEST_F(PushedBlock, TheHeroPushesTheBlockOutOfItsTrackWhereItFreezes) {
  ASSERT_EQ(Block()->bodyType, eng::BodyType::Dynamic);
  harness->Tap({9, -3.2f});
  ASSERT_TRUE(harness->StepUntil([&] { return Block()->bodyType == eng::BodyType::Static; }, 8))
      << "block at x = " << harness->Find("Block")->position().x;
  const float frozenAt = harness->Find("Block")->position().x;
  EXPECT_GT(frozenAt, 4.0f) << "it froze only once it left the track";
  harness->Seconds(2);
  EXPECT_NEAR(harness->Find("Block")->position().x, frozenAt, 1e-3f) << "a static block is pushed no further";
  EXPECT_LT(HeroX(), frozenAt) << "and the hero is stopped by it";
}

TEST_F(PushedBlock, TheHeroLeavingTheTrackFreezesNothing) {
  auto* track = harness->Get<beehive::SetRBToStaticTrigger>("Track");
  track->OnTriggerExit2D(hero->object().GetBehaviour<eng::Collider2D>());
  EXPECT_EQ(Block()->bodyType, eng::BodyType::Dynamic);
  track->rb = nullptr;
  track->OnTriggerExit2D(harness->Get<eng::Collider2D>("Block"));
  EXPECT_EQ(Block()->bodyType, eng::BodyType::Dynamic) << "without a body to freeze nothing happens";
}

TEST_F(PushedBlock, TheBinDestroysBallsOfItsLayerOnly) {
  auto drop = [&](const char* name, const char* layer) {
    eng::Object* ball = world->CreateObject(name);
    ball->layer = world->content().LayerIndex(layer);
    ball->SetPosition({12, 1, 0});
    ball->AddBehaviour<eng::Rigidbody2D>();
    ball->AddBehaviour<eng::BoxCollider2D>()->size = {0.4f, 0.4f};
    return eng::Ref<eng::Object>(ball);
  };
  eng::Ref<eng::Object> ball = drop("Ball", "Interactives");
  eng::Ref<eng::Object> stone = drop("Stone", "Default");
  harness->Seconds(1.5f);
  EXPECT_FALSE(ball) << "a ball on the bin's layer is destroyed";
  ASSERT_TRUE(stone);
  EXPECT_LT(stone->position().y, 0.0f) << "another layer falls through the bin onto the ground";
}

}  // namespace

namespace {

// A cage trap at x = 1.5 that brings the jarred companion in at its spawn point (x = 5, y = 0), and the
// trigger at x = 3 that gives the hero's taps back; a honey bomb at x = -4 that a bee ball bursts.
class CageWalk : public TriggerLevelTest {
 protected:
  std::string Extra() const override {
    return R"(,
  {"template": "Companion", "name": "Companion", "active": false, "position": [-20, 5]},
  {"name": "CageTrap", "position": [1.5, -1.5], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 3]},
    {"type": "CompanionActivateTrigger", "triggerActivatesByLayer": 64, "companionSpawnPoint": "RovedJar", "sfxName": "Poke"}]},
  {"name": "RovedJar", "position": [5, 0]},
  {"name": "RestoreActions", "position": [3, -1.5], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 3]},
    {"type": "RestoreHeroActionsTrigger", "triggerActivatesByLayer": 64}]},
  {"name": "HoneyBomb", "layer": "Interactives", "position": [-4, -2.5], "behaviours": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [0.6, 0.6]},
    {"type": "ObjectExplode", "objectToExplode": "HoneyBomb/Honey", "sfxName": "ObjectExplode", "shouldAutoRestore": true, "timeToRestore": 1},
    {"type": "ExplodeTrigger", "explodingObjLayer": 2048}],
   "children": [{"name": "Honey"}]})";
  }
  void SetUp() override {
    TriggerLevelTest::SetUp();
    // No level scene manager here to hand the companion out: the trigger is given it directly.
    cageTrap = harness->Get<beehive::CompanionActivateTrigger>("CageTrap");
    ASSERT_NE(cageTrap, nullptr);
    cageTrap->companion = harness->Find("Companion");
    // Nor a game manager to hand the sound player out.
    auto* sounds = world->FindObjectOfType<beehive::SFXManager>();
    cageTrap->sfxManager = sounds;
    harness->Get<beehive::ObjectExplode>("HoneyBomb")->sfxManager = sounds;
  }
  eng::Object& Companion() { return *harness->Find("Companion"); }
  beehive::CompanionActivateTrigger* cageTrap = nullptr;
};

TEST_F(CageWalk, TheTrapShowsTheCompanionAtItsSpawnPointAndTakesTheTapsUntilTheNextTrigger) {
  ASSERT_FALSE(Companion().activeSelf());
  harness->Tap({4.5f, -3.2f});
  ASSERT_TRUE(WalkPast(1.8f, true)) << "hero at x = " << HeroX();
  EXPECT_TRUE(Companion().activeSelf());
  EXPECT_EQ(Companion().position(), (eng::Vec3{5, 0, 0}));
  EXPECT_FALSE(heroInput->isHeroActionsAllowed);
  EXPECT_TRUE(log.Contains("Playing clip 'RovedSFX_Poke"));
  harness->Tap({-5, -3.2f});
  ASSERT_TRUE(WalkPast(3.3f, true)) << "the tap while caught does not turn the hero round; hero at x = " << HeroX();
  EXPECT_TRUE(heroInput->isHeroActionsAllowed);
}

// A bee already freed (the level replayed from a later check point) sits on the hero's slot: the trap
// leaves it there instead of carrying it off to the spawn point at a fixed offset from the hero.
TEST_F(CageWalk, ABeeAlreadyAtTheHerosSideStaysThere) {
  eng::Object* slot = hero->object().Find("CompanionSlot");
  ASSERT_NE(slot, nullptr);
  Companion().SetActive(true);
  Companion().SetParent(slot, false);
  Companion().SetLocalPosition({0, 0, 0});
  Companion().GetBehaviour<beehive::CompanionManager>()->isCompanionWithHero = true;
  harness->Tap({4.5f, -3.2f});
  ASSERT_TRUE(WalkPast(1.8f, true)) << "hero at x = " << HeroX();
  EXPECT_FALSE(heroInput->isHeroActionsAllowed) << "the trap still holds the hero";
  EXPECT_TRUE(Companion().activeSelf());
  EXPECT_LT((Companion().position() - slot->position()).Length(), 0.01f) << "the bee stays on the hero's slot";
  harness->Tap({-5, -3.2f});
  ASSERT_TRUE(WalkPast(3.3f, true)) << "hero at x = " << HeroX();
  EXPECT_LT((Companion().position() - slot->position()).Length(), 0.01f) << "and rides along";
}

TEST_F(CageWalk, OtherLayersAndAMissingCompanionOnlyTakeWhatIsThere) {
  eng::Object* bee = world->CreateObject("Stranger");
  bee->layer = world->content().LayerIndex("Companion");
  auto* collider = bee->AddBehaviour<eng::BoxCollider2D>();
  cageTrap->OnTriggerEnter2D(collider);
  EXPECT_FALSE(Companion().activeSelf()) << "another layer springs nothing";
  EXPECT_TRUE(heroInput->isHeroActionsAllowed);

  cageTrap->companion = nullptr;
  cageTrap->companionSpawnPoint = nullptr;
  cageTrap->OnTriggerEnter2D(hero->object().GetBehaviour<eng::Collider2D>());
  EXPECT_FALSE(heroInput->isHeroActionsAllowed) << "the trap still holds the hero";
  EXPECT_EQ(log.CountOf(eng::LogLevel::Error), 0u);
}

TEST_F(CageWalk, ABeeBallBurstsTheBombWhichComesBackAndOtherLayersDoNot) {
  auto roll = [&](const char* layer) {
    eng::Object* ball = world->CreateObject("Ball");
    ball->layer = world->content().LayerIndex(layer);
    ball->SetPosition({-6, -2.7f, 0});
    auto* body = ball->AddBehaviour<eng::Rigidbody2D>();
    body->gravityScale = 0;  // rolling clear of the ground, so nothing slows it
    ball->AddBehaviour<eng::BoxCollider2D>()->size = {0.3f, 0.3f};
    body->SetVelocity({4, 0});
    return ball;
  };
  eng::Object& bomb = *harness->Find("HoneyBomb/Honey");
  eng::Object* stone = roll("Default");
  harness->Seconds(1);
  EXPECT_GT(stone->position().x, -3.5f) << "the stone rolled through";
  EXPECT_TRUE(bomb.activeSelf());
  world->Destroy(stone);

  roll("BeeBall");
  ASSERT_TRUE(harness->StepUntil([&] { return !bomb.activeSelf(); }, 2));
  EXPECT_TRUE(log.Contains("Playing clip 'MiscSFX_ObjectExplode"));
  ASSERT_TRUE(harness->StepUntil([&] { return bomb.activeSelf(); }, 2)) << "the bomb is restored";
  EXPECT_EQ(bomb.position(), (eng::Vec3{-4, -2.5f, 0}));
  EXPECT_TRUE(bomb.activeSelf());
}

}  // namespace
