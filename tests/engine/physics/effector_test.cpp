// The surface effector: a conveyor belt carrying what lies on it.
#include <cmath>

#include "engine/physics/surface_effector2d.h"
#include "physics_fixture.h"

TEST_F(PhysicsTest, SurfaceEffectorCarriesABoxAlong) {
  struct Case {
    float speed;
    float beltRotation;
    bool enabled;
    bool usedByEffector;
    float expectedSpeed;
  } cases[] = {
      {2, 0, true, true, 2}, {-1, 0, true, true, -1}, {2, 0, false, true, 0}, {2, 0, true, false, 0}, {2, 180, true, true, -2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.speed) + " " + std::to_string(c.beltRotation) + " " + std::to_string(c.enabled));
    eng::Object* belt = Box("Belt", {0, -0.5f}, {40, 1}, false);
    belt->SetRotation(c.beltRotation);
    belt->GetBehaviour<eng::Collider2D>()->usedByEffector = c.usedByEffector;
    auto* effector = belt->AddBehaviour<eng::SurfaceEffector2D>();
    effector->speed = c.speed;
    effector->SetEnabled(c.enabled);
    eng::Object* jar = Box("Jar", {0, 0.5f}, {0.5f, 1}, true);
    Seconds(2);
    EXPECT_NEAR(jar->GetBehaviour<eng::Rigidbody2D>()->velocity().x, c.expectedSpeed, 0.05f);
    EXPECT_NEAR(jar->position().y, 0.5f, 0.05f) << "stays on the belt";
    // Switching the belt off leaves the jar to friction.
    effector->SetEnabled(false);
    Seconds(1);
    EXPECT_NEAR(jar->GetBehaviour<eng::Rigidbody2D>()->velocity().x, 0, 0.05f);
    // Long enough at rest to fall asleep; switching the belt on again still moves it.
    Seconds(2);
    effector->SetEnabled(c.enabled);
    Seconds(1);
    EXPECT_NEAR(jar->GetBehaviour<eng::Rigidbody2D>()->velocity().x, c.expectedSpeed, 0.05f) << "after a rest";
    world.DestroyImmediate(belt);
    world.DestroyImmediate(jar);
  }
}
