#pragma once
// The 2D physics world of one run: steps Box2D in the fixed step, keeps bodies and transforms in step,
// and delivers contact and trigger callbacks after each step.
#include <cstddef>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/system.h"

namespace eng {

class World;
class PhysicsWorld;

class PhysicsSystem final : public EngineSystem {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  // The world's physics system, or nullptr.
  static PhysicsSystem* Find(World& world);
  // Finds or adds it (bodies and colliders call this on first use).
  static PhysicsSystem& Ensure(World& world);

  // Physics steps before other systems' fixed work and delivers contacts before fixed waits resume.
  int Order() const override { return -50; }
  // Interpolated bodies show their exact pose to FixedUpdate and an interpolated one to the rest.
  void BeforeFixedStep(World&, float dt) override;
  void FixedStep(World&, float dt) override;
  void AfterFixedStep(World&, float dt) override;
  void BeforeUpdate(World& world) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  // Queries report trigger colliders unless this is false.
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  void SetIterations(int velocity, int position);

  // Applies transform writes and field changes to the simulation now (queries do this themselves).
  void SyncTransforms();
  // One fixed step without delivering callbacks: sync, step, write poses back.
  void Simulate(float dt);
  // Delivers contact and trigger callbacks for the last step.
  void DeliverCallbacks();

  std::size_t bodyCount() const;
  std::size_t contactPairCount() const;
  // Steps that looked the kinematic bodies' trigger overlaps up afresh (for tests and benchmarks).
  std::size_t kinematicOverlapLookups() const;

  PhysicsWorld& impl() { return *impl_; }

 private:
  std::unique_ptr<PhysicsWorld> impl_;
};

}  // namespace eng
