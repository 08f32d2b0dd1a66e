#pragma once
// Where the finger is on the interactives map, in world units (z = 0): what the rotators follow.
// False when the map's touch position is not being read (no input manager, action disabled) or there
// is no camera to convert it with.
#include "engine/core/math.h"

namespace eng {
class Camera;
}

namespace beehive {

bool InteractivesTouchWorldPoint(eng::Vec3& point, const eng::Camera* camera = nullptr);

}  // namespace beehive
