/*
 * Ties one world's simulation to the engine's frame loop by forwarding the system hooks to
 * PhysicsWorld. Around a fixed step the exact poses are put back first, then the simulation steps,
 * then the tracker delivers callbacks; before the frame's update the blended poses are shown.
 * Simulate and DeliverCallbacks offer the step and the delivery separately to callers that drive
 * physics by hand.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace eng {

std::size_t PhysicsSystem::kinematicOverlapLookups() const { return impl_->manualQueries(); }

PhysicsSystem::PhysicsSystem(World& world) : impl_(std::make_unique<PhysicsWorld>(world)) {}
// Defined here because unique_ptr needs the complete PhysicsWorld type to delete it, and the
// header only declares that type.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Find(World& world) { return world.GetSystem<PhysicsSystem>(); }

PhysicsSystem& PhysicsSystem::Ensure(World& world) {
  if (auto* p = Find(world)) return *p;
  return *world.AddSystem<PhysicsSystem>(world);
}

void PhysicsSystem::BeforeFixedStep(World&, float) { impl_->ShowExactPoses(true); }
void PhysicsSystem::FixedStep(World&, float dt) { impl_->Step(dt); }
void PhysicsSystem::BeforeUpdate(World& world) { impl_->ShowInterpolatedPoses(world.fixedStepFraction()); }
void PhysicsSystem::AfterFixedStep(World&, float) { impl_->tracker.Deliver(); }

Vec2 PhysicsSystem::gravity() const { return FromB2(impl_->b2.GetGravity()); }
void PhysicsSystem::SetGravity(Vec2 g) { impl_->b2.SetGravity(ToB2(g)); }
bool PhysicsSystem::queriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsSystem::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }

void PhysicsSystem::SetIterations(int velocity, int position) {
  // Each count is at least one: 0 or a negative value becomes 1.
  impl_->velocityIterations = std::max(1, velocity);
  impl_->positionIterations = std::max(1, position);
}

void PhysicsSystem::SyncTransforms() { impl_->Sync(); }
void PhysicsSystem::Simulate(float dt) { impl_->Step(dt); }
void PhysicsSystem::DeliverCallbacks() { impl_->tracker.Deliver(); }
std::size_t PhysicsSystem::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsSystem::contactPairCount() const { return impl_->tracker.PairCount(); }

}  // namespace eng
