/*
 * Pulls a point of the body towards a world target with a Box2D mouse joint against the ground
 * body. SetTarget only stores the point; Push hands it to the live joint with the force limit and
 * spring values, and rebuilds the joint when the anchor changed.
 */
#include "engine/physics/target_joint2d.h"

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

ENG_REGISTER(TargetJoint2D)

Vec2 TargetJoint2D::worldAnchor() const {
  Rigidbody2D* rb = attachedRigidbody();
  if (rb && rb->b2body()) return FromB2(rb->b2body()->GetWorldPoint(ToB2(anchor)));
  return object().TransformPoint(Vec3(anchor)).xy();
}

b2Joint* TargetJoint2D::Create(PhysicsWorld& w, Rigidbody2D& rb) {
  b2MouseJointDef d;
  d.bodyA = w.ground;
  d.bodyB = rb.b2body();
  b2Vec2 wa = d.bodyB->GetWorldPoint(ToB2(anchor));
  // Only the first build may do this, so a rebuild keeps the current target.
  if (autoConfigureTarget && !configured_) target = FromB2(wa);
  configured_ = true;
  d.target = wa;  // the body's anchor is where the target starts
  d.maxForce = std::max(0.f, maxForce);
  b2LinearStiffness(d.stiffness, d.damping, frequency, dampingRatio, d.bodyA, d.bodyB);
  auto* j = static_cast<b2MouseJoint*>(w.b2.CreateJoint(&d));
  // Set after creation because Box2D derives the grabbed point on the body from the definition's
  // target.
  j->SetTarget(ToB2(target));
  builtAnchor_ = anchor;
  return j;
}

void TargetJoint2D::Push(PhysicsWorld& w) {
  if (!(anchor == builtAnchor_)) {
    w.b2.DestroyJoint(joint_);
    joint_ = nullptr;
    w.EnsureJoint(*this);
    if (!joint_) return;
  }
  auto* j = static_cast<b2MouseJoint*>(joint_);
  if (!(FromB2(j->GetTarget()) == target)) j->SetTarget(ToB2(target));
  j->SetMaxForce(std::max(0.f, maxForce));
  // Stiffness follows the body's mass, which may have changed (or the body turned dynamic).
  float k, c;
  b2LinearStiffness(k, c, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(k);
  j->SetDamping(c);
}

}  // namespace eng
