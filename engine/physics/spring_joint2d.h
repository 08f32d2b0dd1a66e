#pragma once
// A spring keeping an anchor of the body at a distance from a point on another body or in the world.
#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/physics/joint2d.h"

namespace eng {

class SpringJoint2D : public Joint2D {
  ENG_BEHAVIOUR(SpringJoint2D)
 public:
  Ref<Rigidbody2D> connectedBody;  // unset: connectedAnchor is a world point
  Vec2 anchor;                     // in this body's local space
  Vec2 connectedAnchor;            // in the connected body's local space, or world
  bool autoConfigureDistance = true;
  float distance = 1;
  float dampingRatio = 0;
  float frequency = 1;  // 0 makes the link rigid

  static void Declare(FieldTable<Behaviour>& t) {
    Joint2D::Declare(t);
    t.Add("connectedBody", &SpringJoint2D::connectedBody);
    t.Add("anchor", &SpringJoint2D::anchor);
    t.Add("connectedAnchor", &SpringJoint2D::connectedAnchor);
    t.Add("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance);
    t.Add("distance", &SpringJoint2D::distance);
    t.Add("dampingRatio", &SpringJoint2D::dampingRatio);
    t.Add("frequency", &SpringJoint2D::frequency);
  }

 protected:
  b2Joint* Create(PhysicsWorld& w, Rigidbody2D& body) override;
  void Push(PhysicsWorld& w) override;

 private:
  Rigidbody2D* builtConnected_ = nullptr;
  Vec2 builtAnchor_, builtConnectedAnchor_;
  bool configured_ = false;
};

}  // namespace eng
