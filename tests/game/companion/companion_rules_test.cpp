// The companion bee and its manager on the real Companion and Hero templates: flight and facing, the
// light switch, the animation sequences, the hover spring, data updates and the call back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tween.h"
#include "game/audio/sfx_manager.h"
#include "game/companion/companion_bee_controller.h"
#include "game/companion/companion_manager.h"
#include "game/companion/companion_movement.h"
#include "game/core/game_events.h"
#include "game/hero/hero_state_manager.h"
#include "support/game_harness.h"

namespace {

using beehive::CompanionBeeController;
using beehive::CompanionManager;
using beehive_test::kFrame;

// Sets up one hero and one free companion in a small world of their own. The tests drive the bee
// controller, which flies, turns, lights up and animates, and the manager, which attaches the
// companion to the hero's slot, detaches it and calls it back. As both act on the same object, its
// parent, position and scale show the combined result.
class Companion : public ::testing::Test {
 protected:
  // The ground's top lies at y = 0, where the hero stands, and the companion hangs free at (3, 2,
  // 0); many checks below rely on that x = 3. The three frames let both templates start before the
  // sound player is assigned and the test begins.
  void SetUp() override {
    harness = std::make_unique<beehive_test::TestWorld>(beehive_test::kAudio | beehive_test::kPhysics, beehive_test::ShippedContentDir());
    harness->quitAtEnd = true;
    world = &harness->world();
    world->LoadSceneFromText("CompanionGround", R"({"objects": [
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5], "behaviours": [{"type": "BoxCollider2D", "size": [40, 1]}]},
      {"name": "Sounds", "behaviours": [{"type": "SFXManager", "soundListsFile": "sounds/sfx_sound_lists.json"}]}]})",
                             eng::LoadSceneMode::Single);
    heroObject = world->Instantiate("Hero", {0, 0, 0});
    companionObject = world->Instantiate("Companion", {3, 2, 0});
    ASSERT_NE(heroObject, nullptr);
    ASSERT_NE(companionObject, nullptr);
    hero = heroObject->GetBehaviour<beehive::HeroStateManager>();
    bee = companionObject->GetBehaviour<CompanionBeeController>();
    manager = companionObject->GetBehaviour<CompanionManager>();
    ASSERT_NE(bee, nullptr);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(hero->companionSlot.get(), nullptr);
    world->StepFrames(3, kFrame);
    // The game manager hands the sound player out in the game; this world has none.
    bee->sfxManager = world->FindObjectOfType<beehive::SFXManager>();
  }
  void Seconds(float s) { world->StepSeconds(s, kFrame); }
  // Read afresh at every call, since the slot moves with the hero.
  eng::Vec3 Slot() const { return hero->companionSlot->position(); }
  float ScaleX() const { return companionObject->localScale().x; }
  // Looks at animation track 0 and gives an empty name when nothing plays there, so a comparison
  // fails cleanly instead of using a null entry.
  std::string Playing() {
    auto e = bee->skeletonAnimationBee->state().GetCurrent(0);
    return e ? e->animationName : "";
  }
  bool LightShown() const { return companionObject->Find("Light")->activeSelf(); }

  eng::log::Capture log;
  std::unique_ptr<beehive_test::TestWorld> harness;
  eng::World* world = nullptr;
  eng::Object* heroObject = nullptr;
  eng::Object* companionObject = nullptr;
  beehive::HeroStateManager* hero = nullptr;
  CompanionBeeController* bee = nullptr;
  CompanionManager* manager = nullptr;
};

TEST_F(Companion, TheBeeFacesTheWayOfEachRequestAgainstThePreviousTarget) {
  struct Step {
    float x;
    float scaleX;
    int direction;
  };
  // The bee starts at x = 3 (its first target x); every x below the previous request's x faces left.
  const Step steps[] = {{1, -1.f, -1}, {0, -1.f, -1}, {2, 1.f, 1}, {2, 1.f, 1}, {-5, -1.f, -1}, {-4, 1.f, 1}};
  for (const Step& s : steps) {
    bee->BeeFly({s.x, 2, 0});
    EXPECT_EQ(bee->companionDirection, s.direction) << "to x " << s.x;
    // The scale has to be exactly -1 or 1. Two left requests in a row would bring it back to 1 if
    // each of them flipped the sign.
    EXPECT_FLOAT_EQ(ScaleX(), s.scaleX) << "to x " << s.x << ": mirrored once, never twice";
    EXPECT_EQ(bee->isFlipped, s.scaleX < 0);
  }
  // The bee stands where it started: facing follows the targets, not its position.
  EXPECT_NEAR(companionObject->position().x, 3, 1e-4f);
}

TEST_F(Companion, AFlightMovesAtConstantSpeedAndEndsOnTheTarget) {
  bee->movingSpeed = 2;
  // Three units at speed 2 take 1.5 s. After 0.5 s the bee is at 3 + 1 = 4, and the full 2 s leave
  // room for the end. The z of 5 is given on purpose, to see it dropped.
  bee->BeeFly({6, 2, 5});
  Seconds(0.5f);
  EXPECT_NEAR(companionObject->position().x, 4, 0.05f) << "two units a second";
  EXPECT_TRUE(bee->isCompanionMoving);
  EXPECT_EQ(bee->touchPosition.z, 0) << "the target is kept on the play plane";
  Seconds(1.5f);
  EXPECT_FALSE(bee->isCompanionMoving);
  // The flight ends as soon as the target is within a tenth, so the bee may stop that far short;
  // 0.11 allows for it.
  EXPECT_LT((companionObject->position() - eng::Vec3{6, 2, 0}).Length(), 0.11f);
}

TEST_F(Companion, ATargetWithinATenthEndsTheFlightOnTheNextStepAfterOneRoll) {
  // 0.05 is inside the tenth that counts as arrived, so the first physics step must end the flight
  // without moving the bee.
  bee->BeeFly(companionObject->position() + eng::Vec3{0.05f, 0, 0});
  const eng::Vec3 at = companionObject->position();
  log.Clear();
  world->StepFrames(1, 1.0f / 50);  // one physics step
  EXPECT_FALSE(bee->isCompanionMoving);
  EXPECT_FALSE(bee->isMovementStarted);
  EXPECT_EQ(companionObject->position(), at) << "close enough: the bee does not move";
  EXPECT_EQ(Playing(), "roll");
  // A second is enough for the roll to run out. If the arrival were handled again on later steps,
  // the roll would keep restarting and idle would never show.
  Seconds(1);
  EXPECT_EQ(Playing(), "idle") << "rolled once, not again on later steps";
}

TEST_F(Companion, TheSequencesPlayTheirAnimationsAndThePokeSound) {
  enum Start { Roll, Poke, Ball };
  struct Case {
    Start start;
    const char* first;
    const char* then;
    bool sound;
  };
  const Case cases[] = {{Roll, "roll", "idle", false}, {Poke, "poke", "idle", true},
                        {Ball, "turnToBall", "rollingBall", true}};
  for (const Case& c : cases) {
    // Cleared for each case, so the poke sound found in the log belongs to this sequence and not
    // to the one before.
    log.Clear();
    if (c.start == Roll) bee->StartBeeRolling();
    else if (c.start == Poke) bee->StartBeePoking();
    else bee->StartTurningBeeToBall();
    EXPECT_EQ(Playing(), c.first);
    EXPECT_EQ(log.Contains("Playing clip 'RovedSFX_Poke"), c.sound) << c.first;
    // By then the one-off opening animation has ended and the follow-up has taken over, which must
    // loop because nothing else is queued to replace it.
    Seconds(1);
    EXPECT_EQ(Playing(), c.then) << "after " << c.first;
    EXPECT_TRUE(bee->skeletonAnimationBee->state().GetCurrent(0)->loop);
  }
}

TEST_F(Companion, TheLightSwitchDetachesTheBeeAndCarriesItBackToTheSlotInOneSecond) {
  manager->AttachCompanionToHero();
  ASSERT_EQ(companionObject->parent(), hero->companionSlot.get());
  // The click carries an id, and the bee must ignore any id but its own; otherwise one switch
  // would work every companion.
  bee->BeeClick(bee->id + 1);
  EXPECT_FALSE(bee->isLightOn) << "another companion's switch";

  bee->BeeClick(bee->id);  // on: free
  EXPECT_TRUE(bee->isLightOn);
  EXPECT_TRUE(LightShown());
  EXPECT_EQ(companionObject->parent(), nullptr);
  EXPECT_EQ(Playing(), "poke");
  EXPECT_NEAR(companionObject->position().x, 3, 1e-4f) << "keeps its world position";

  // Gives the bee an open flight and a mirrored scale, so that switching off has both to undo.
  bee->BeeFly({-2, 3, 0});  // mirrored on the way
  Seconds(0.3f);
  bee->BeeClick(bee->id);  // off: back to the hero
  EXPECT_FALSE(LightShown());
  EXPECT_GT(ScaleX(), 0) << "unmirrored";
  EXPECT_EQ(Playing(), "roll");
  // 0.9 s and then 0.2 s more enclose the one-second way back: not seated at 0.9, seated at 1.1.
  Seconds(0.9f);
  EXPECT_EQ(companionObject->parent(), nullptr) << "still on its way";
  Seconds(0.2f);
  EXPECT_EQ(companionObject->parent(), hero->companionSlot.get());
  EXPECT_EQ(companionObject->localPosition(), (eng::Vec3{0, 0, 0}));
  EXPECT_TRUE(log.Contains("Companion Attached"));
  // Another second shows that the flight to (-2, 3) was really cancelled; one still running would
  // pull the bee out of the slot again.
  Seconds(1);
  EXPECT_LT((companionObject->position() - Slot()).Length(), 1e-4f) << "the flight it was on is over";
}

TEST_F(Companion, TheHoverSpringPullsTowardsTheBobbingOffsetPoint) {
  using beehive::CompanionMovement;
  struct Case {
    float t;
    eng::Vec2 bob;
  };
  // The point without bob is (2, 1) + (0, 1) = (2, 2). Around it x swings by 0.1 * sin(3t) and y
  // by 0.5 * cos(2t), so the three times catch the top, the middle and the bottom of the vertical
  // swing.
  const float quarter = 3.14159265f / 4;  // cos(2t) = 0
  const Case cases[] = {{0, {0, 0.5f}}, {quarter, {0.1f * std::sin(3 * quarter), 0}}, {2 * quarter, {0.1f * std::sin(6 * quarter), -0.5f}}};
  for (const Case& c : cases) {
    const eng::Vec2 target = CompanionMovement::Target({2, 1}, {0, 1}, c.t);
    EXPECT_NEAR(target.x, 2 + c.bob.x, 1e-5f) << c.t;
    EXPECT_NEAR(target.y, 2 + c.bob.y, 1e-5f) << c.t;
  }
  const eng::Vec2 atRest = CompanionMovement::SpringForce({2, 2}, {2, 2}, {0, 0}, 20, 5);
  EXPECT_EQ(atRest, (eng::Vec2{0, 0})) << "on the target and at rest: no force";
  // The pull is stiffness times the distance to the target, 20 * (2 - 1) = 20 in x, and the
  // damping works against the speed, -5 * 1 = -5 in y.
  const eng::Vec2 pull = CompanionMovement::SpringForce({2, 2}, {1, 2}, {0, 1}, 20, 5);
  EXPECT_EQ(pull, (eng::Vec2{20, -5}));

  // In play: the follower ends up hovering near the leader's offset point.
  eng::Object* leader = world->CreateObject("Leader");
  auto* leaderBody = leader->AddBehaviour<eng::Rigidbody2D>();
  leaderBody->bodyType = eng::BodyType::Static;
  eng::Object* follower = world->CreateObject("Follower");
  follower->SetPosition({4, 0, 0});
  auto* followerBody = follower->AddBehaviour<eng::Rigidbody2D>();
  // Without gravity the spring is the only pull on the follower, which would otherwise settle
  // below the point.
  followerBody->gravityScale = 0;
  auto* hover = follower->AddBehaviour<CompanionMovement>();
  hover->parentRb = leaderBody;
  hover->childRb = followerBody;
  Seconds(4);
  // The point never comes to rest, so the limits must allow for the bob: 0.1 to either side in x,
  // and 0.5 above or below y = 1.
  EXPECT_LT(std::fabs(follower->position().x), 0.3f);
  EXPECT_NEAR(follower->position().y, 1, 0.7f);
}

TEST_F(Companion, ADataUpdateForAnotherIdChangesNothing) {
  // All the other values ask for a change, an active companion at (7, 7), so only the wrong id can
  // be the reason that nothing happens.
  manager->CompanionDataUpdate(manager->companionID + 1, "Companion", true, true, false, {7, 7, 0});
  EXPECT_FALSE(manager->isCompanionActive);
  EXPECT_NEAR(companionObject->position().x, 3, 1e-4f);
}

TEST_F(Companion, ADataUpdatePlacesTheCompanionAndSendsAFreeOneToTheHeroAfterHalfASecond) {
  struct Case {
    bool active, withHero, parked;
    bool toHero;
  };
  // Just one combination sends the companion off: active, with the hero and not parked. Each other
  // row turns off one of these conditions.
  const Case cases[] = {{true, true, false, true}, {true, true, true, false}, {true, false, false, false},
                        {false, true, false, false}};
  for (const Case& c : cases) {
    // Starts every case detached and hidden, because an earlier one may have left the companion
    // seated in the slot. The update then comes through the event hub, so the manager has to hear
    // it even while its object is inactive.
    companionObject->SetParent(nullptr, true);
    companionObject->SetActive(false);
    beehive::GameEvents::current()->CompanionDataUpdate(manager->companionID, "Companion", c.active, c.withHero,
                                                        c.parked, eng::Vec3{5, 3, 0});
    const std::string what = std::string(c.active ? "active" : "inactive") + (c.withHero ? " with hero" : " away") +
                             (c.parked ? " parked" : "");
    EXPECT_EQ(companionObject->activeSelf(), c.active) << what;
    EXPECT_EQ(companionObject->position(), (eng::Vec3{5, 3, 0})) << what;
    // 0.45 s is just short of the half-second wait. With the next 1.2 s it makes 1.65 s, more than
    // the 0.5 s wait and the one-second flight together.
    Seconds(0.45f);
    EXPECT_EQ(companionObject->position(), (eng::Vec3{5, 3, 0})) << what << ": waits half a second";
    Seconds(1.2f);
    if (c.toHero) {
      EXPECT_EQ(companionObject->parent(), hero->companionSlot.get()) << what;
      EXPECT_LT((companionObject->position() - Slot()).Length(), 1e-3f) << what;
    } else {
      EXPECT_EQ(companionObject->position(), (eng::Vec3{5, 3, 0})) << what << ": stays where it was stored";
      EXPECT_EQ(companionObject->parent(), nullptr) << what;
    }
    EXPECT_EQ(manager->isCompanionStatic, c.parked);
  }
}

TEST_F(Companion, TwoCallBacksInQuickSuccessionRestartTheWaitAndFlyOnce) {
  // Set by hand because no data update has come in to make the companion active.
  manager->isCompanionActive = true;
  bee->TurnLight(true);
  manager->ReturnCompanionToHero();
  Seconds(0.3f);
  manager->ReturnCompanionToHero();
  // 0.65 s after the first call and 0.35 s after the second. The first wait would have ended at
  // 0.5 s, so a bee still at x = 3 proves that it was dropped.
  Seconds(0.35f);
  EXPECT_NEAR(companionObject->position().x, 3, 1e-4f) << "the second call started the wait again";
  EXPECT_TRUE(bee->isLightOn);
  // At 0.85 s the second wait, which ended at 0.8 s, is over and the flight has begun. A first
  // call that had survived would show up as a second active tween.
  Seconds(0.2f);
  EXPECT_FALSE(bee->isLightOn) << "light off as it sets off";
  EXPECT_EQ(eng::tween::Get(*world).ActiveCount(), 1u) << "one flight to the slot";
  Seconds(1);
  EXPECT_EQ(companionObject->parent(), hero->companionSlot.get());
  EXPECT_TRUE(manager->isCompanionWithHero);
}

TEST_F(Companion, TheCallBackFollowsAHeroThatWalksOn) {
  manager->isCompanionActive = true;
  manager->ReturnCompanionToHero();
  // Half a second of waiting and 0.3 s of flight, so the hero moves while the companion is already
  // on its way to the old place of the slot.
  Seconds(0.8f);
  heroObject->SetPosition({-4, 0, 0});  // the hero walked on meanwhile
  Seconds(0.8f);
  EXPECT_EQ(companionObject->parent(), hero->companionSlot.get());
  // Slot() is read now, with the hero at x = -4, so a companion that ended at the slot's former
  // position would be about 4 units off.
  EXPECT_LT((companionObject->position() - Slot()).Length(), 1e-3f) << "seated in the slot, not where it was";
}

TEST_F(Companion, TakingControlCancelsACallBackOnItsWay) {
  manager->isCompanionActive = true;
  manager->ReturnCompanionToHero();
  // The companion is 0.3 s into its flight, so the cancel has to stop a running movement and not
  // just a pending wait.
  Seconds(0.8f);
  const eng::Vec3 at = companionObject->position();
  manager->DetachCompanionFromHero();
  // Longer than the 0.7 s left of the flight, so an uncancelled call back would have finished and
  // seated the companion by now.
  Seconds(1.5f);
  EXPECT_EQ(companionObject->position(), at);
  EXPECT_EQ(companionObject->parent(), nullptr);
  EXPECT_FALSE(manager->isCompanionWithHero);
}

}  // namespace
