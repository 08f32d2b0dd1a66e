#include "engine/physics/surface_effector2d.h"

#include "engine/physics/collider2d.h"

namespace eng {

// The belt's work happens in the physics world's pre-solve, on contacts of its colliders.
ENG_REGISTER(SurfaceEffector2D)

void SurfaceEffector2D::DeclareRequires(RequireTable& t) { t.Add<Collider2D>("Collider2D"); }

}  // namespace eng
