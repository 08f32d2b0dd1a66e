#include "engine/physics/surface_effector2d.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"

namespace eng {

// The belt's work happens in the physics world's pre-solve, on contacts of its colliders.
ENG_REGISTER(SurfaceEffector2D)

void SurfaceEffector2D::DeclareRequires(RequireTable& t) { t.Add<Collider2D>("Collider2D"); }

void SurfaceEffector2D::OnEnable() {
  // Bodies that came to rest on the stopped belt sleep, and a sleeping body's contacts are not solved.
  for (Collider2D* c : object().GetBehaviours<Collider2D>())
    if (c->usedByEffector && c->inSimulation()) physics().impl().WakeTouching(*c);
}

}  // namespace eng
