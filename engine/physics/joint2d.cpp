/*
 * Registers a joint with the physics world on enable and takes it out on disable and again on
 * destruction.
 */
#include "engine/physics/joint2d.h"

#include "engine/core/object.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

void Joint2D::DeclareRequires(RequireTable& t) { t.Add<Rigidbody2D>("Rigidbody2D"); }

Rigidbody2D* Joint2D::attachedRigidbody() const { return object().GetBehaviour<Rigidbody2D>(); }

void Joint2D::OnEnable() {
  PhysicsWorld& w = physics().impl();
  w.AddJoint(*this);
  w.EnsureJoint(*this);
}

void Joint2D::OnDisable() { Destroy(); }

void Joint2D::Destroy() {
  // Null if the joint never asked for the physics system, so there is nothing to remove.
  if (physics_) physics_->impl().RemoveJoint(*this);
}

Joint2D::~Joint2D() { Destroy(); }

}  // namespace eng
