// The hero's bump reactions, the thought bubble's timing and the one-shot gate flag.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/hero/collisions.h"
#include "game/hero/hero_collisions.h"
#include "game/hero/hero_thoughts_controller.h"
#include "support/game_harness.h"

namespace {

using beehive::HeroAnimationStates;

// Ground, a wall at x = 2.5 and a sound player whose plays show in the log.
class HeroBumps : public beehive_test::HeroWorld {
 protected:
  // With the boxes centred on their positions, the ground's top lies at y = 0 (-0.5 plus half of
  // 1) and the wall fills x 2 to 3 and y 0 to 3, so a walk along the ground from the left must
  // meet it.
  std::string SceneText() const override {
    return R"({"objects": [
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5],
       "behaviours": [{"type": "BoxCollider2D", "size": [40, 1]}]},
      {"name": "Wall", "tag": "Wall", "layer": "Ground", "position": [2.5, 1.5],
       "behaviours": [{"type": "BoxCollider2D", "size": [1, 3]}]},
      {"name": "Sounds", "behaviours": [{"type": "SFXManager", "soundListsFile": "sounds/sfx_sound_lists.json"}]}]})";
  }
  // The base SetUp must run first because it provides world, hero and heroObject. The hero and its
  // HeroCollisions each hold a sound player pointer of their own, so both are set here.
  void SetUp() override {
    HeroWorld::SetUp();
    sfx = world->FindObjectOfType<beehive::SFXManager>();
    ASSERT_NE(sfx, nullptr);
    hero->sfxManager = sfx;
    heroObject->GetBehaviour<beehive::HeroCollisions>()->sfxManager = sfx;
  }
  // The target x = 5 lies beyond the wall, so the walk cannot end before the contact. The loop
  // gives up silently after 240 frames, so a caller must check the animation state itself.
  void WalkIntoTheWall() {
    beehive::GameEvents::current()->HeroMoves(eng::Vec3{5, 0, 0});
    for (int i = 0; i < 240 && hero->heroCurrentAnimationState() != HeroAnimationStates::Push; ++i)
      world->Step(beehive_test::kFrame);
  }
  beehive::SFXManager* sfx = nullptr;
};

// The pose and the state machine are separate: the contact changes the animation state to Push
// while StateName() stays "HeroMove".
TEST_F(HeroBumps, AWallShowsThePushPoseWithItsSoundAndTheWalkGoesOn) {
  WalkIntoTheWall();
  EXPECT_EQ(hero->heroCurrentAnimationState(), HeroAnimationStates::Push);
  EXPECT_EQ(Playing(), "push");
  EXPECT_EQ(hero->StateName(), "HeroMove") << "the state machine keeps walking";
  EXPECT_TRUE(log.Contains("Playing clip 'HeroSFX_Push"));
}

TEST_F(HeroBumps, OnAPlatformTheWallIsSilentAndLeavingItWalksAgain) {
  // The flag is static, so it outlives this test's hero. The checks before it is cleared are
  // EXPECT, so a failure there still reaches the line that clears it.
  beehive::HeroStateManager::isOnPlatform = true;
  WalkIntoTheWall();
  EXPECT_EQ(hero->heroCurrentAnimationState(), HeroAnimationStates::Push);
  EXPECT_FALSE(log.Contains("Playing clip 'HeroSFX_Push"));
  beehive::HeroStateManager::isOnPlatform = false;
  // A target on the other side takes the hero away from the wall. The loop stops at the first
  // frame without the Push pose, and the check below wants Move there, not Idle.
  beehive::GameEvents::current()->HeroMoves(eng::Vec3{-3, 0, 0});
  for (int i = 0; i < 120 && hero->heroCurrentAnimationState() == HeroAnimationStates::Push; ++i)
    world->Step(beehive_test::kFrame);
  EXPECT_EQ(hero->heroCurrentAnimationState(), HeroAnimationStates::Move);
}

TEST_F(HeroBumps, ContactsByTag) {
  // One row per tag: the pose and handle flag wanted right after the contact begins, starting from
  // Idle.
  struct Case {
    const char* tag;
    HeroAnimationStates after;
    bool handle;
    const char* sound;  // clip name prefix, or empty
  };
  // Only the handle changes the pose and raises the flag. Jump and Activator make a sound but
  // leave the hero idle, and an untagged object does nothing.
  const Case cases[] = {{"RotatorHandle", HeroAnimationStates::Push, true, "HeroSFX_Push"},
                        {"Jump", HeroAnimationStates::Idle, false, "HeroSFX_Jump"},
                        {"Activator", HeroAnimationStates::Idle, false, "HeroSFX_Surprised"},
                        {"Untagged", HeroAnimationStates::Idle, false, ""}};
  auto* collisions = heroObject->GetBehaviour<beehive::HeroCollisions>();
  for (const Case& c : cases) {
    // A fresh capture for each row keeps a clip logged by an earlier tag from satisfying or
    // spoiling this one.
    eng::log::Capture one;
    // The handle's row leaves the pose at Push, so each row starts again from Idle.
    hero->SetHeroCurrentAnimationState(HeroAnimationStates::Idle);
    eng::Object* other = world->CreateObject(std::string("Other") + c.tag);
    other->tag = c.tag;
    // The contact is built by hand and passed straight to the handler, so no physics step is
    // needed and only the other object's tag differs between rows.
    eng::Collision2D contact;
    contact.other = other;
    collisions->OnCollisionEnter2D(contact);
    EXPECT_EQ(hero->heroCurrentAnimationState(), c.after) << c.tag;
    EXPECT_EQ(hero->isHanldeColliding, c.handle) << c.tag;
    if (*c.sound) EXPECT_TRUE(one.Contains(std::string("Playing clip '") + c.sound)) << c.tag;
    else EXPECT_FALSE(one.Contains("Playing clip")) << c.tag;
    // Comparing two booleans checks both directions: the message must appear for "Jump" and must
    // be missing for the other tags.
    EXPECT_EQ(one.Contains("Jump detected"), std::string(c.tag) == "Jump");
    collisions->OnCollisionExit2D(contact);
    EXPECT_FALSE(hero->isHanldeColliding) << c.tag;
  }
}

class Bubbles : public beehive_test::HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    thoughts = heroObject->GetBehaviourInChildren<beehive::HeroThoughtsController>(true);
    ASSERT_NE(thoughts, nullptr);
    ASSERT_NE(thoughts->animator.get(), nullptr);
  }
  beehive::HeroThoughtsController* thoughts = nullptr;
};

// Besides the four hidden bubbles, the animator must start with isDisappearing set; showing a
// thought clears it.
TEST_F(Bubbles, AllHiddenAtFirstAndDisappearing) {
  for (auto* b : {&thoughts->heroShouldJump, &thoughts->needToSolvePuzzle, &thoughts->beeCaged, &thoughts->walkOnly}) {
    ASSERT_TRUE(*b);
    EXPECT_FALSE((*b)->activeSelf());
  }
  EXPECT_TRUE(thoughts->animator->GetBool("isDisappearing"));
}

// Counted from the activation, the closing animation has begun by 1.1 s, the bubble is still
// active at 1.9 s and is gone by 2.1 s. The object must outlast the flag so the animation has
// something to play on.
TEST_F(Bubbles, ARefusalBubbleGoesAboutTwoSecondsLater) {
  thoughts->ActivateThought(thoughts->walkOnly.get());
  EXPECT_TRUE(thoughts->walkOnly->activeSelf());
  EXPECT_FALSE(thoughts->animator->GetBool("isDisappearing"));
  Seconds(1.1f);
  EXPECT_TRUE(thoughts->animator->GetBool("isDisappearing"));
  EXPECT_TRUE(thoughts->walkOnly->activeSelf());
  Seconds(0.8f);
  EXPECT_TRUE(thoughts->walkOnly->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(thoughts->walkOnly->activeSelf());
}

// The second thought, at 0.5 s, takes over the pending hide: by 3.5 s it has gone itself, while
// the first is still active well past its own two seconds. Only showing the first again and
// letting it run out hides it.
TEST_F(Bubbles, ASecondReasonLeavesTheFirstBubbleShowing) {
  thoughts->ActivateThought(thoughts->walkOnly.get());
  Seconds(0.5f);
  thoughts->ActivateThought(thoughts->heroShouldJump.get());
  Seconds(3);
  EXPECT_FALSE(thoughts->heroShouldJump->activeSelf());
  EXPECT_TRUE(thoughts->walkOnly->activeSelf()) << "until a refusal with that reason runs to the end";
  thoughts->ActivateThought(thoughts->walkOnly.get());
  Seconds(2.2f);
  EXPECT_FALSE(thoughts->walkOnly->activeSelf());
}

// The reason must be set before the switch, because entering the state is what shows the bubble.
TEST_F(Bubbles, TheRefusalStateShowsItsReason) {
  hero->heroNopeReason = thoughts->needToSolvePuzzle;
  hero->SwitchState(hero->NopeState);
  EXPECT_TRUE(thoughts->needToSolvePuzzle->activeSelf());
  EXPECT_EQ(Playing(), "nope");
}

TEST(GateFlag, TheFirstEntryOpensTheGateAndLaterOnesOnlySaySo) {
  // The capture keeps the lines of both calls, so the missing message has to be checked before the
  // second entry.
  eng::log::Capture log;
  beehive::Collisions gate;
  gate.OnTriggerEnter2D(nullptr);
  EXPECT_TRUE(gate.isGateOpen);
  EXPECT_FALSE(log.Contains("The gate is already open"));
  gate.OnTriggerEnter2D(nullptr);
  EXPECT_TRUE(gate.isGateOpen);
  EXPECT_TRUE(log.Contains("The gate is already open"));
}

}  // namespace
