// Interpolated bodies: at 60 frames a second over 50 physics steps a second, Update and drawing see a
// pose between the last two physics poses (so motion shows in every frame), FixedUpdate sees the exact
// one, and writing the transform still puts the body exactly there.
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

using eng::BodyType;
using eng::RigidbodyInterpolation2D;
using eng::Vec2;

namespace {

// Records what its object's transform and body say in each callback; optionally moves the body by
// writing its position in FixedUpdate (as a scripted arc does).
class PoseProbe : public eng::Behaviour {
  ENG_BEHAVIOUR(PoseProbe)
 public:
  float stepInFixedUpdate = 0;
  std::vector<float> fixedTransformX, fixedBodyX, frameX, frameBodyX;
  eng::Rigidbody2D* body() const { return object().GetBehaviour<eng::Rigidbody2D>(); }
  void FixedUpdate() override {
    fixedTransformX.push_back(object().position().x);
    fixedBodyX.push_back(body()->position().x);
    if (stepInFixedUpdate != 0) body()->SetPosition(body()->position() + Vec2{stepInFixedUpdate, 0});
  }
  void Update() override {
    frameX.push_back(object().position().x);
    frameBodyX.push_back(body()->position().x);
  }
};

}  // namespace
ENG_REGISTER(PoseProbe)

class InterpolationTest : public PhysicsTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  eng::Object* Mover(RigidbodyInterpolation2D mode, BodyType type = BodyType::Kinematic) {
    eng::Object* o = Box("Mover", {0, 5}, {1, 1}, true, type);
    auto* rb = o->GetBehaviour<eng::Rigidbody2D>();
    rb->interpolation = mode;
    rb->SetGravityScale(0);
    o->AddBehaviour<PoseProbe>();
    return o;
  }
  static std::vector<float> Steps(const std::vector<float>& xs, std::size_t from) {
    std::vector<float> d;
    for (std::size_t i = from + 1; i < xs.size(); ++i) d.push_back(xs[i] - xs[i - 1]);
    return d;
  }
};

TEST_F(InterpolationTest, UpdateSeesEvenStepsEveryFrameAndFixedUpdateTheExactPose) {
  struct Case {
    const char* name;
    RigidbodyInterpolation2D mode;
    float velocity, stepInFixedUpdate;  // one of the two drives the body
    bool smooth;
  } cases[] = {
      {"velocity, interpolated", RigidbodyInterpolation2D::Interpolate, 3, 0, true},
      {"position written in FixedUpdate, interpolated", RigidbodyInterpolation2D::Interpolate, 0, 0.06f, true},
      {"velocity, not interpolated", RigidbodyInterpolation2D::None, 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Object* o = Mover(c.mode);
    auto* probe = o->GetBehaviour<PoseProbe>();
    o->GetBehaviour<eng::Rigidbody2D>()->SetVelocity({c.velocity, 0});
    probe->stepInFixedUpdate = c.stepInFixedUpdate;
    Frames(120);

    // FixedUpdate always reads the physics pose from the transform.
    ASSERT_EQ(probe->fixedTransformX.size(), 100u);
    for (std::size_t i = 0; i < probe->fixedTransformX.size(); ++i)
      ASSERT_FLOAT_EQ(probe->fixedTransformX[i], probe->fixedBodyX[i]) << "step " << i;

    // 3 units a second is 0.05 a frame: every frame when interpolated, in five frames of six when not.
    const std::vector<float> d = Steps(probe->frameX, 3);
    const auto [lo, hi] = std::minmax_element(d.begin(), d.end());
    if (c.smooth) {
      EXPECT_NEAR(*lo, 0.05f, 1e-3f);
      EXPECT_NEAR(*hi, 0.05f, 1e-3f);
    } else {
      EXPECT_EQ(*lo, 0.f) << "a frame without a physics step shows no motion";
      EXPECT_NEAR(*hi, 0.06f, 1e-3f);
    }
    // The shown pose trails the physics by less than one step.
    for (std::size_t i = 3; i < probe->frameX.size(); ++i) {
      EXPECT_LE(probe->frameX[i], probe->frameBodyX[i] + 1e-5f) << i;
      EXPECT_GE(probe->frameX[i], probe->frameBodyX[i] - 0.06f - 1e-5f) << i;
    }
    world.DestroyImmediate(o);
  }
}

TEST_F(InterpolationTest, WritingThePoseBetweenStepsMovesTheBodyThereWithoutASlide) {
  enum class Write { Transform, BodyPosition };
  for (Write how : {Write::Transform, Write::BodyPosition}) {
    SCOPED_TRACE(how == Write::Transform ? "transform" : "Rigidbody2D::SetPosition");
    eng::Object* o = Mover(RigidbodyInterpolation2D::Interpolate);
    auto* rb = o->GetBehaviour<eng::Rigidbody2D>();
    auto* probe = o->GetBehaviour<PoseProbe>();
    rb->SetVelocity({3, 0});
    Frames(31);  // mid-way between two steps, the transform shows an interpolated pose
    ASSERT_LT(o->position().x, rb->position().x);
    if (how == Write::Transform) o->SetPosition({10, 5, 0});
    else rb->SetPosition({10, 5});
    EXPECT_FLOAT_EQ(o->position().x, 10);
    const std::size_t from = probe->frameX.size();
    const std::size_t fixedFrom = probe->fixedBodyX.size();
    Frames(12);
    ASSERT_GT(probe->fixedBodyX.size(), fixedFrom + 1);
    EXPECT_FLOAT_EQ(probe->fixedTransformX[fixedFrom], 10) << "FixedUpdate reads the written pose";
    EXPECT_NEAR(probe->fixedBodyX[fixedFrom + 1], 10.06f, 1e-4f) << "the step went on from the written pose";
    // Every frame after the write shows the body at or past the written place, never on the way to it.
    for (std::size_t i = from; i < probe->frameX.size(); ++i) EXPECT_GE(probe->frameX[i], 10.f) << i;
    const std::vector<float> d = Steps(probe->frameX, from + 2);
    for (float step : d) EXPECT_NEAR(step, 0.05f, 1e-3f);
    world.DestroyImmediate(o);
  }
}

TEST_F(InterpolationTest, ChildrenOfAnInterpolatedBodyRideItsShownPose) {
  eng::Object* platform = Mover(RigidbodyInterpolation2D::Interpolate);
  eng::Object* rider = Box("Rider", {0, 6}, {0.5f, 0.5f}, true, BodyType::Kinematic, platform);
  rider->GetBehaviour<eng::Rigidbody2D>()->interpolation = RigidbodyInterpolation2D::Interpolate;
  eng::Object* sprite = world.CreateObject("Sprite", rider);
  sprite->SetLocalPosition({0, 0.5f, 0});
  platform->GetBehaviour<eng::Rigidbody2D>()->SetVelocity({3, 0});
  float last = platform->position().x;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    const float x = platform->position().x;
    if (i > 3) {
      EXPECT_NEAR(x - last, 0.05f, 1e-3f) << i;
    }
    last = x;
    EXPECT_NEAR(rider->position().x, x, 1e-4f) << i;
    EXPECT_NEAR(rider->position().y, 6, 1e-4f) << i;
    EXPECT_NEAR(sprite->position().x, x, 1e-4f) << i;
  }
  // And the rider's body, exact, is where its parent's exact pose carries it.
  EXPECT_NEAR(rider->GetBehaviour<eng::Rigidbody2D>()->position().x,
              platform->GetBehaviour<eng::Rigidbody2D>()->position().x, 1e-4f);
}
