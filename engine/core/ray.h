#pragma once
// A ray in world space: for an orthographic camera looking down -z, the ray through a screen point.
#include "engine/core/math.h"

namespace eng {

struct Ray2D {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
};

}  // namespace eng
