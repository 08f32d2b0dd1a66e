/*
 * Holds two anchors at a distance with a Box2D distance joint, using the world's ground body when
 * no other body is connected. Create builds the joint from the fields; Push later carries changed
 * fields into it, or rebuilds it when the connection or an anchor changed, since Box2D fixes those
 * at creation.
 */
#include "engine/physics/spring_joint2d.h"

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

ENG_REGISTER(SpringJoint2D)

b2Joint* SpringJoint2D::Create(PhysicsWorld& w, Rigidbody2D& rb) {
  Rigidbody2D* other = connectedBody.get();
  // Both ends must be simulated, so no joint is made while the other body is missing or disabled.
  if (other && (!other->b2body() || !other->b2body()->IsEnabled())) return nullptr;
  b2DistanceJointDef d;
  d.bodyA = rb.b2body();
  d.bodyB = other ? other->b2body() : w.ground;
  d.localAnchorA = ToB2(anchor);
  d.localAnchorB = ToB2(connectedAnchor);  // the ground sits at the origin, so this is a world point
  b2Vec2 a = d.bodyA->GetWorldPoint(d.localAnchorA), b = d.bodyB->GetWorldPoint(d.localAnchorB);
  // Measured only on the first build: anchors at (0, 0) and (3, 4) give 5. A rebuild keeps that
  // distance.
  if (autoConfigureDistance && !configured_) distance = b2Distance(a, b);
  configured_ = true;
  d.length = std::max(b2_linearSlop, distance);
  d.minLength = 0;
  d.maxLength = b2_maxFloat;
  b2LinearStiffness(d.stiffness, d.damping, frequency, dampingRatio, d.bodyA, d.bodyB);
  if (frequency <= 0) d.minLength = d.maxLength = d.length;  // rigid link
  builtConnected_ = other;
  builtAnchor_ = anchor;
  builtConnectedAnchor_ = connectedAnchor;
  return w.b2.CreateJoint(&d);
}

void SpringJoint2D::Push(PhysicsWorld& w) {
  if (connectedBody.get() != builtConnected_ || !(anchor == builtAnchor_) ||
      !(connectedAnchor == builtConnectedAnchor_)) {
    // Box2D does not report joints destroyed by an explicit call, so the pointer is cleared here.
    w.b2.DestroyJoint(joint_);
    joint_ = nullptr;
    w.EnsureJoint(*this);
    if (!joint_) return;
  }
  auto* j = static_cast<b2DistanceJoint*>(joint_);
  float len = std::max(b2_linearSlop, distance);
  if (j->GetLength() != len) j->SetLength(len);
  // A frequency of 0 makes a rigid link: both limits at the length.
  float lo = frequency > 0 ? 0.f : len, hi = frequency > 0 ? b2_maxFloat : len;
  if (j->GetMinLength() != lo || j->GetMaxLength() != hi) {
    j->SetMaxLength(hi);
    j->SetMinLength(lo);
  }
  float k, c;
  b2LinearStiffness(k, c, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(k);
  j->SetDamping(c);
}

}  // namespace eng
