// Walks and jumps that used to go wrong, played through touches on the real test level: a walk that a
// click barrier closes, gravity after a jump that a walk cut short, and the hero's facing.
#include <cmath>
#include <functional>

#include "engine/animation/skeleton_animation.h"
#include "engine/physics/rigidbody2d.h"
#include "hero_level_fixture.h"

namespace herotest {
namespace {

// Each case of a table plays on a fresh level (the first one on the fixture's own).
class HeroWalks : public HeroLevel {
 protected:
  void Fresh() {
    if (fresh_++ == 0) return;
    TearDown();
    requests = {};
    SetUp();
  }
  int fresh_ = 0;
};

// ---- a walk the barrier rule closes never leaves the hero walking in place ----

struct BarrierCase {
  const char* name;
  const char* barriers;  // extra "ClickBarrier" objects (JSON), besides the level's own at x = -6.6
  float tapX;
};

// The longest time the hero spent in the walk state without its x changing by more than 0.01.
float LongestStandStill(const std::function<void()>& frame, float seconds, const beehive::HeroStateManager& hero) {
  float still = 0, longest = 0, lastX = hero.object().position().x;
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    frame();
    const float x = hero.object().position().x;
    const bool walking = hero.StateName() == "HeroMove";
    still = walking && std::fabs(x - lastX) < 0.01f ? still + kFrame : 0;
    if (!walking || std::fabs(x - lastX) >= 0.01f) lastX = x;
    longest = std::max(longest, still);
  }
  return longest;
}

TEST_F(HeroWalks, AWalkThatAClickBarrierClosesEndsInsteadOfStandingInTheWalkState) {
  const BarrierCase cases[] = {
      {"a tap across the level's barrier", "", kBarrierX - 0.8f},
      // Barrier B is nearest once the hero passes x = 0.5: from there on the target lies across it.
      {"a nearer barrier comes up on the way",
       R"({"name": "BarrierA", "tag": "ClickBarrier", "position": [-1.0, -3.0]},
          {"name": "BarrierB", "tag": "ClickBarrier", "position": [2.0, -3.0]})",
       2.6f},
  };
  for (const BarrierCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    hero->timeWhileMoving = 2;  // the give-up time the walk must never exceed
    if (*c.barriers) {
      ASSERT_NE(world->LoadSceneFromText("Barriers", std::string(R"({"objects": [)") + c.barriers + "]}",
                                         eng::LoadSceneMode::Additive),
                nullptr);
    }
    const float barrierX = *c.barriers ? 2.0f : kBarrierX;
    Tap(kGroundAt(c.tapX));
    const float longest = LongestStandStill([&] { Frames(1); }, 6, *hero);
    EXPECT_LE(longest, hero->timeWhileMoving) << "the hero stood in the walk state for " << longest << " s";
    EXPECT_NE(State(), "HeroMove");
    EXPECT_EQ(HeroPos().x < barrierX, start.x < barrierX) << "the hero never crosses the barrier";
    // The hero still walks where its way is open.
    Tap(kGroundAt(0.3f));
    Seconds(4);
    EXPECT_NEAR(HeroPos().x, 0.3f, 0.05f);
  }
}

// ---- every way out of the jump state gives the body its own gravity back ----

struct CutShortCase {
  const char* name;
  std::function<bool(const beehive::HeroStateManager&)> when;  // the frame at which a walk is asked for
};

TEST_F(HeroWalks, AWalkAskedForDuringTheArcLeavesTheDefaultGravityScale) {
  const CutShortCase cases[] = {
      {"just after take-off", [](const beehive::HeroStateManager& h) { return h.elapsedTime > 0; }},
      {"in the last frames of the descent",
       [](const beehive::HeroStateManager& h) {
         return h.elapsedTime > h.timeToPeak && h.totalJumpTime - h.elapsedTime < 0.1f;
       }},
  };
  for (const CutShortCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const float gravity = hero->defaultGravityScale;
    // Two presses 0.2 s apart; from here every frame is watched, the jump starts as the window closes.
    for (int press = 0; press < 2; ++press) {
      input->TouchDown(0, Screen(kGroundAt(1.5f)));
      Frames(3);
      input->TouchUp(0, Screen(kGroundAt(1.5f)));
      if (press == 0) Frames(9);
    }
    bool asked = false;
    for (int i = 0; i < 240 && !asked; ++i) {
      if (State() == "HeroJump" && hero->isJumping && c.when(*hero)) {
        ASSERT_TRUE(hero->isGrounded()) << "the walk is taken only near the ground";
        beehive::GameEvents::current()->HeroMoves(eng::Vec3{0.5f, start.y, 0});
        asked = true;
      }
      Frames(1);
    }
    ASSERT_TRUE(asked) << "the arc never reached that point";
    ASSERT_EQ(requests.jumps.size(), 1u);
    Seconds(4);
    EXPECT_EQ(hero->heroBody->gravityScale, gravity);
    EXPECT_NE(State(), "HeroJump");
    EXPECT_NEAR(HeroPos().y, start.y, 0.05f) << "the hero stands on the ground again";
    // A later jump rises as high as ever.
    const float y0 = HeroPos().y;
    Presses(kGroundAt(HeroPos().x + 1), 2, 0.2f);
    float apex = y0;
    for (int i = 0; i < 150; ++i) {
      Frames(1);
      apex = std::max(apex, HeroPos().y);
    }
    EXPECT_NEAR(apex - y0, hero->jumpHeight, 0.3f);
  }
}

// ---- the hero faces the way it walks ----

struct FacingCase {
  const char* name;
  float heroX;
  std::vector<std::pair<float, float>> taps;  // (seconds after the previous tap, tapped x)
};

TEST_F(HeroWalks, TheWalkAnimationFacesTheWayTheHeroMoves) {
  const FacingCase cases[] = {
      {"a first walk left from right of the origin", 2.0f, {{0, 0.6f}}},
      {"a new target behind the hero mid-walk (turning left)", 0.0f, {{0, 2.4f}, {0.5f, -1.0f}}},
      {"a new target behind the hero mid-walk (turning right)", 0.0f, {{0, -1.6f}, {0.5f, 1.5f}}},
      {"a plain walk right", 0.0f, {{0, 1.8f}}},
  };
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    hero->object().SetPosition({c.heroX, start.y, 0});
    Seconds(0.3f);
    int checked = 0, wrong = 0;
    auto watch = [&](float seconds) {
      for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        Frames(1);
        const float vx = hero->heroBody->velocity().x;
        if (State() != "HeroMove" || std::fabs(vx) < 0.3f) continue;
        auto e = hero->heroSkeletonAnimation->state().GetCurrent(0);
        const std::string playing = e ? e->animationName : "";
        ++checked;
        if (playing != (vx < 0 ? "moveBackward" : "move")) {
          if (wrong++ == 0) ADD_FAILURE() << "walking at vx " << vx << " with \"" << playing << "\"";
        }
      }
    };
    for (const auto& [after, x] : c.taps) {
      watch(after);
      if (after > 0) EXPECT_EQ(State(), "HeroMove") << "the new target was meant to come mid-walk";
      Tap(kGroundAt(x));
    }
    watch(5);
    EXPECT_GT(checked, 30) << "the hero hardly walked";
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
}  // namespace herotest
