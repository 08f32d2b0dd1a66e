// The hero's presentation: every assignment of the animation state switches the skeletal animation,
// the effects and the busy flag.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "support/game_harness.h"

namespace {

using beehive::HeroAnimationStates;
using beehive_test::HeroWorld;

// Assigns animation states to the hero of the HeroWorld fixture and reads the result from track 0
// of the skeleton, the effect objects and the hero's own fields. Two tables run the same eight
// states, one for the animation and one for the effects. The single tests chain assignments and
// let time pass between them, because the mix length, the busy flag and the track time depend on
// what went before. The last tests call PlayerVFX directly and check where the click effect is
// placed.
struct AnimationCase {
  HeroAnimationStates state;
  const char* animation;  // what plays on track 0 right after the assignment
  bool loop;
  float timeScale;        // 0: the hero's movingSpeed
  std::size_t queued;     // entries waiting behind it
};

class HeroAnimationTable : public HeroWorld, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(HeroAnimationTable, TheAssignmentPlaysItsAnimation) {
  const AnimationCase& c = GetParam();
  // Differs from the fixed 1.1 in the table, so the check can tell which of the two speeds was
  // used.
  hero->movingSpeed = 1.7f;
  // The Move row expects "move", which needs a target to the right of the hero. A target to the
  // left would give "moveBackward".
  hero->touchPosition = {3, 0, 0};
  hero->SetHeroCurrentAnimationState(c.state);
  EXPECT_EQ(Playing(), c.animation);
  EXPECT_EQ(Track().GetCurrent(0)->loop, c.loop);
  EXPECT_FLOAT_EQ(Track().timeScale, c.timeScale > 0 ? c.timeScale : 1.7f);
  EXPECT_EQ(Track().QueuedCount(0), c.queued);
  EXPECT_EQ(hero->heroCurrentAnimationState(), c.state);
}

// Idle and Poke are the rows with a fixed time scale and an entry queued behind. The others run at
// movingSpeed with nothing queued.
INSTANTIATE_TEST_SUITE_P(
    EveryState, HeroAnimationTable,
    ::testing::Values(AnimationCase{HeroAnimationStates::Idle, "moveToIdle", true, 1.1f, 1},
                      AnimationCase{HeroAnimationStates::Move, "move", true, 0, 0},
                      AnimationCase{HeroAnimationStates::Push, "push", true, 0, 0},
                      AnimationCase{HeroAnimationStates::Jump, "jump", false, 0, 0},
                      AnimationCase{HeroAnimationStates::JumpUp, "jumpUp", false, 0, 0},
                      AnimationCase{HeroAnimationStates::JumpDown, "jumpDown", false, 0, 0},
                      AnimationCase{HeroAnimationStates::Nope, "nope", false, 0, 0},
                      AnimationCase{HeroAnimationStates::Poke, "poke", false, 1.1f, 1}));

// Push comes first to leave its length in animationDuration. Idle then mixes over that leftover
// value rather than over a length of its own, so the assignment before it matters.
TEST_F(HeroWorld, IdleMixesFromTheWalkOverTheLastLookedUpDuration) {
  hero->SetHeroCurrentAnimationState(HeroAnimationStates::Push);
  const float pushLength = hero->animationDuration;
  hero->SetHeroCurrentAnimationState(HeroAnimationStates::Idle);
  ASSERT_NE(hero->entry, nullptr);
  EXPECT_EQ(hero->entry->animationName, "moveToIdle");
  EXPECT_FLOAT_EQ(hero->entry->mixDuration, pushLength);
  // Waits for the length of the transition and a margin of 0.2 s, by which time the queued entry
  // must have taken over.
  Seconds(hero->entry->duration() + 0.2f);
  EXPECT_EQ(Playing(), "idle") << "the idle loop follows the move-to-idle transition";
}

TEST_F(HeroWorld, FacingIsTheWayTheWalkGoesFromTheHero) {
  struct Step {
    float heroX, targetX;
    int facing;
    const char* animation;
  };
  // Judged from where the hero stands, never from the previous target (which starts at 0).
  const Step steps[] = {{3, 1, -1, "moveBackward"},  {-3, -2, 1, "move"}, {0, -1, -1, "moveBackward"},
                        {0, -3, -1, "moveBackward"}, {-2, 2, 1, "move"},  {2, -2.5f, -1, "moveBackward"}};
  // One hero goes through all rows, so each starts with the facing and target left by the row
  // before. In the second row the target -2 is negative and left of the previous target 1, yet
  // right of the hero at -3, so the facing is 1.
  for (const Step& s : steps) {
    heroObject->SetPosition({s.heroX, heroObject->position().y, 0});
    hero->touchPosition = {s.targetX, 0, 0};
    hero->SetHeroCurrentAnimationState(HeroAnimationStates::Move);
    EXPECT_EQ(hero->heroDirection, s.facing) << "hero " << s.heroX << ", target " << s.targetX;
    EXPECT_EQ(Playing(), s.animation) << "hero " << s.heroX << ", target " << s.targetX;
    EXPECT_FLOAT_EQ(hero->targetX, s.targetX);
  }
  EXPECT_TRUE(log.Contains("Setting animation to MoveBack"));
  EXPECT_TRUE(log.Contains("Setting animation to Move"));
}

// The flag is sampled 0.1 s before and 0.1 s after the end of the animation. The length must
// exceed 0.2 s for the first sample to fall well inside it.
TEST_F(HeroWorld, TheRefusalIsBusyForTheLengthOfItsAnimation) {
  hero->SetHeroCurrentAnimationState(HeroAnimationStates::Nope);
  EXPECT_TRUE(hero->isNope);
  const float length = hero->animationDuration;
  ASSERT_GT(length, 0.2f);
  Seconds(length - 0.1f);
  EXPECT_TRUE(hero->isNope);
  Seconds(0.2f);
  EXPECT_FALSE(hero->isNope);
}

TEST_F(HeroWorld, APokeDuringARefusalLeavesItBusy) {
  hero->SetHeroCurrentAnimationState(HeroAnimationStates::Nope);
  // The poke replaces the refusal on the track before it can complete, so the completion that
  // would clear isNope does not come, however long the test waits.
  hero->SetHeroCurrentAnimationState(HeroAnimationStates::Poke);
  Seconds(3);
  EXPECT_TRUE(hero->isNope) << "only a completed refusal clears the flag";
  hero->SetHeroCurrentAnimationState(HeroAnimationStates::Nope);
  // animationDuration now holds the length of the new refusal, which runs to its end and clears
  // the flag.
  Seconds(hero->animationDuration + 0.1f);
  EXPECT_FALSE(hero->isNope);
}

TEST_F(HeroWorld, AssigningTheSameStateRestartsItsAnimation) {
  hero->SetHeroCurrentAnimationState(HeroAnimationStates::JumpDown);
  Seconds(0.2f);
  const float played = Track().GetCurrent(0)->trackTime;
  EXPECT_GT(played, 0.1f);
  hero->SetHeroCurrentAnimationState(HeroAnimationStates::JumpDown);
  // No time passes between the assignment and this check, so a smaller track time means that the
  // animation began again.
  EXPECT_LT(Track().GetCurrent(0)->trackTime, played);
}

struct EffectCase {
  HeroAnimationStates state;
  bool push, move, bubbles, jump;  // playing afterwards
};

class HeroEffectTable : public HeroWorld, public ::testing::WithParamInterface<EffectCase> {
 protected:
  // An object that is missing or has no particle system counts as not playing. A wrong path would
  // therefore meet an expected false, and it is the rows expecting true that prove each path.
  bool Emitting(const char* path) {
    eng::Object* o = Child(path);
    auto* p = o ? o->GetBehaviour<eng::ParticleSystem>() : nullptr;
    return p && p->isPlaying();
  }
};

// Since all four effects are on beforehand, a false shows that the assignment stopped the effect,
// while a true means it was left running or started again. JumpDown and Poke end with all four on.
TEST_P(HeroEffectTable, TheAssignmentSwitchesTheEffects) {
  const EffectCase& c = GetParam();
  // Start from every effect on.
  for (eng::Object* o : {hero->pushVFXSource.get(), hero->moveVFXSource.get(), hero->bubblesVFXSource.get(),
                         hero->jumpVFXSource.get()})
    hero->PlayHeroVFX(o);
  hero->SetHeroCurrentAnimationState(c.state);
  EXPECT_EQ(Emitting("Effects/PushDust"), c.push);
  EXPECT_EQ(Emitting("Effects/MoveDust"), c.move);
  EXPECT_EQ(Emitting("Effects/Bubbles"), c.bubbles);
  EXPECT_EQ(Emitting("Effects/JumpTrail"), c.jump);
  // The trail is judged by its time: 0.2 s while the jump effect is on and 0 otherwise, which
  // leaves no trail behind the hero.
  EXPECT_FLOAT_EQ(Child("Effects/JumpTrail")->GetBehaviour<eng::TrailRenderer>()->time, c.jump ? 0.2f : 0.f);
}

INSTANTIATE_TEST_SUITE_P(EveryState, HeroEffectTable,
                         ::testing::Values(EffectCase{HeroAnimationStates::Idle, false, false, true, false},
                                           EffectCase{HeroAnimationStates::Move, false, true, true, false},
                                           EffectCase{HeroAnimationStates::Push, true, false, true, true},
                                           EffectCase{HeroAnimationStates::Jump, false, false, false, true},
                                           EffectCase{HeroAnimationStates::JumpUp, false, false, false, true},
                                           EffectCase{HeroAnimationStates::JumpDown, true, true, true, true},
                                           EffectCase{HeroAnimationStates::Nope, false, false, false, true},
                                           EffectCase{HeroAnimationStates::Poke, true, true, true, true}));

TEST_F(HeroWorld, MissingEffectSourcesAreSkipped) {
  hero->pushVFXSource = nullptr;
  hero->moveVFXSource = nullptr;
  // Covers the other way of having no effect: the reference is set, but its object has nothing to
  // play. The other three sources are null.
  hero->bubblesVFXSource = Child("Skeleton");  // an object with neither particles nor a trail
  hero->jumpVFXSource = nullptr;
  // The cast goes over the values 0 to 7, so a state with a higher value is not covered until the
  // bound is raised.
  for (int v = 0; v < 8; ++v) hero->SetHeroCurrentAnimationState(static_cast<HeroAnimationStates>(v));
  EXPECT_EQ(log.CountOf(eng::LogLevel::Error), 0);
}

struct ClickCase {
  float tapAbove;  // the tap's height over hero.y - 0.2
  bool atTap;      // the effect sits at the tapped point
};

class ClickEffectTable : public HeroWorld, public ::testing::WithParamInterface<ClickCase> {};

// The effect keeps the tap's x at any height. Its y drops to the base, 0.2 below the hero, while
// the tap is at most 1 above or below that base. With the hero at y = 0 the base is -0.2, so a tap
// at 0.5 gives -0.2 and a tap at 1.5 stays at 1.5.
TEST_P(ClickEffectTable, TheClickEffectSitsAtTheTapOrUnderTheHero) {
  const float base = heroObject->position().y - 0.2f;
  const float tapY = base + GetParam().tapAbove;
  hero->touchPosition = {4, tapY, 0};
  // Counted before the call, because the growth in objects is what shows that a copy was spawned.
  const std::size_t before = world->AllObjects().size();
  hero->PlayerVFX(eng::TemplateRef{"CursorClickedVFX"});
  EXPECT_FLOAT_EQ(hero->vfxPosition.x, 4);
  EXPECT_FLOAT_EQ(hero->vfxPosition.y, GetParam().atTap ? tapY : base);
  EXPECT_FLOAT_EQ(hero->vfxPosition.z, 0);
  EXPECT_GT(world->AllObjects().size(), before) << "a copy of the effect was spawned";
}

// The rows 1.0 and 1.01 mark the edge of the range, with 1.0 still inside it. The negative heights
// show that the distance counts in both directions.
INSTANTIATE_TEST_SUITE_P(Heights, ClickEffectTable,
                         ::testing::Values(ClickCase{0, false}, ClickCase{1.0f, false}, ClickCase{1.01f, true},
                                           ClickCase{-1.0f, false}, ClickCase{-1.5f, true}, ClickCase{3, true}));

TEST_F(HeroWorld, NoClickEffectTemplateSpawnsNothing) {
  // A marker that no tap produced. Finding it unchanged shows that a call with an empty template
  // reference does not touch the position.
  hero->vfxPosition = {9, 9, 0};
  hero->PlayerVFX(eng::TemplateRef{});
  EXPECT_EQ(hero->vfxPosition, (eng::Vec3{9, 9, 0}));
}

}  // namespace
