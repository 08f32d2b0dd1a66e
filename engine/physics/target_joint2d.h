#pragma once
// A spring that pulls an anchor point of the body towards a world target (dragging by finger).
#include "engine/core/registry.h"
#include "engine/physics/joint2d.h"

namespace eng {

class TargetJoint2D : public Joint2D {
  ENG_BEHAVIOUR(TargetJoint2D)
 public:
  Vec2 anchor;               // in the body's local space
  Vec2 target;               // world point
  bool autoConfigureTarget = true;  // target starts at the anchor's world point
  float maxForce = 10000;
  float dampingRatio = 1;
  float frequency = 5;

  static void Declare(FieldTable<Behaviour>& t) {
    Joint2D::Declare(t);
    t.Add("anchor", &TargetJoint2D::anchor);
    t.Add("target", &TargetJoint2D::target);
    t.Add("autoConfigureTarget", &TargetJoint2D::autoConfigureTarget);
    t.Add("maxForce", &TargetJoint2D::maxForce);
    t.Add("dampingRatio", &TargetJoint2D::dampingRatio);
    t.Add("frequency", &TargetJoint2D::frequency);
  }

  void SetTarget(Vec2 t) { target = t; }
  // The anchor in world space.
  Vec2 worldAnchor() const;

 protected:
  b2Joint* Create(PhysicsWorld& w, Rigidbody2D& body) override;
  void Push(PhysicsWorld& w) override;

 private:
  Vec2 builtAnchor_;
  bool configured_ = false;
};

}  // namespace eng
