// Bodies carried by moving parents: the hero parented to a platform that moves.
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

using eng::BodyType;
using eng::Vec2;

namespace {
// Moves its object up at a fixed speed by writing the transform, in FixedUpdate or in Update.
class TransformMover : public eng::Behaviour {
  ENG_BEHAVIOUR(TransformMover)
 public:
  // Chooses the one callback that moves the object; the other does nothing, so the speed is never
  // applied twice.
  bool inFixedUpdate = true;
  Vec2 speed{0, 1};
  void FixedUpdate() override {
    if (inFixedUpdate) object().Translate(eng::Vec3(speed * world().time.fixedDeltaTime));
  }
  void Update() override {
    if (!inFixedUpdate) object().Translate(eng::Vec3(speed * world().time.deltaTime));
  }
};
}  // namespace
ENG_REGISTER(TransformMover)

TEST_F(PhysicsTest, MovingPlatformCarriesParentedBodyWithoutJitter) {
  // The ways to move the platform: by body velocity, or by transform writes once per physics step
  // or once per frame.
  enum class Drive { Velocity, FixedTransformWrites, FrameTransformWrites };
  struct Case {
    Drive drive;
    BodyType hero;
    Vec2 speed;
  } cases[] = {
      {Drive::Velocity, BodyType::Dynamic, {0, 1}},
      {Drive::FixedTransformWrites, BodyType::Dynamic, {0, 1}},
      {Drive::FrameTransformWrites, BodyType::Dynamic, {0, 1}},
      {Drive::Velocity, BodyType::Kinematic, {0, 1}},
      {Drive::Velocity, BodyType::Kinematic, {1.5f, 0}},
      {Drive::FixedTransformWrites, BodyType::Kinematic, {1.5f, 0.5f}},
  };
  // The rows with a kinematic hero leave out contact forces, so there parenting alone has to carry
  // it, sideways included.
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.drive)) + " hero " + std::to_string(static_cast<int>(c.hero)));
    eng::Object* platform = Box("Platform", {0, 0}, {3, 0.5f}, true, BodyType::Kinematic);
    eng::Object* hero = Box("Hero", {0, 0.75f}, {0.5f, 1}, true, c.hero);
    Seconds(0.5f);  // settle
    hero->SetParent(platform);
    // Clears what settling left over, so the hero starts with no motion of its own.
    hero->GetBehaviour<eng::Rigidbody2D>()->SetVelocity({0, 0});
    if (c.drive == Drive::Velocity) {
      platform->GetBehaviour<eng::Rigidbody2D>()->SetVelocity(c.speed);
    } else {
      auto* m = platform->AddBehaviour<TransformMover>();
      m->inFixedUpdate = c.drive == Drive::FixedTransformWrites;
      m->speed = c.speed;
    }
    // At rest this is about 0.75: half the platform's height, 0.25, plus half the hero's, 0.5.
    float start = hero->position().y - platform->position().y;
    float lo = start, hi = start;
    // The extremes are tracked on every step because a brief sink or bounce would not show in the
    // final pose.
    for (int i = 0; i < 150; ++i) {
      Step();
      float rel = hero->position().y - platform->position().y;
      lo = std::min(lo, rel);
      hi = std::max(hi, rel);
      EXPECT_NEAR(hero->position().x - platform->position().x, 0, 0.02f) << i;
    }
    // Three seconds of travel: moved with the platform, never sank into it, never bounced off it.
    EXPECT_NEAR(platform->position().y, c.speed.y * 3, 0.05f);
    EXPECT_NEAR(platform->position().x, c.speed.x * 3, 0.05f);
    // Allows about 0.01 of sinking below the ideal 0.75.
    EXPECT_GT(lo, 0.74f);
    EXPECT_LT(hi - lo, 0.02f);
    EXPECT_EQ(hero->parent(), platform);
    // Unparented again (keeping the world pose) the hero is on its own.
    {
      eng::Vec3 before = hero->position();
      hero->SetParent(nullptr);
      hero->GetBehaviour<eng::Rigidbody2D>()->SetBodyType(BodyType::Dynamic);
      EXPECT_NEAR(hero->position().y, before.y, 1e-4f);
    }
    world.DestroyImmediate(platform);
    // The hero no longer has a parent, so it needs its own destroy call.
    world.DestroyImmediate(hero);
    Step();
  }
}

TEST_F(PhysicsTest, ReparentingMovesCollidersBetweenBodies) {
  eng::Object* a = Box("A", {0, 0}, {1, 1}, true, BodyType::Kinematic);
  eng::Object* b = Box("B", {5, 0}, {1, 1}, true, BodyType::Kinematic);
  // The part has no body, so its collider belongs to the parent's body and the Static argument has
  // no effect.
  eng::Object* part = Box("Part", {0, 2}, {1, 1}, false, BodyType::Static, a);
  auto* col = part->GetBehaviour<eng::Collider2D>();
  EXPECT_EQ(col->attachedRigidbody(), a->GetBehaviour<eng::Rigidbody2D>());
  // Reparenting keeps the world pose, so the part stays at (0, 2) although its new parent is at x
  // = 5.
  part->SetParent(b);
  Step();
  EXPECT_EQ(col->attachedRigidbody(), b->GetBehaviour<eng::Rigidbody2D>());
  b->GetBehaviour<eng::Rigidbody2D>()->SetVelocity({0, 1});
  Seconds(1);
  // One second at speed 1 takes the part from y = 2 to 3.
  EXPECT_NEAR(part->position().y, 3, 0.02f);
  // The fixture moved with its new body.
  EXPECT_TRUE(col->OverlapPoint({0, 3}));
  // The part now covers y from 2.5 to 3.5, so a hit at its old centre would mean a shape was left
  // behind.
  EXPECT_FALSE(col->OverlapPoint({0, 2}));
}
