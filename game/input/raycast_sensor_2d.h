#pragma once
// What lies under the finger: every 2D collider on the camera's ray through a screen point.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/render/camera.h"

namespace beehive {

class RaycastSensor2D {
 public:
  RaycastSensor2D(float castLength, int layerMask) : castLength(castLength), layerMask(layerMask) {}

  float castLength;
  int layerMask;
  // Hits of the last cast, in the order the physics query reports them; absent before the first cast.
  std::optional<std::vector<eng::RaycastHit2D>> raycastHits;

  void CastFromScreenPosition(eng::Vec3 screenPosition, const eng::Camera& camera);
  // Calls handleHit for each stored hit whose collider is still there; logs when there are none.
  void ProcessAllHits(const std::function<void(const eng::RaycastHit2D&, eng::Vec3)>& handleHit,
                      eng::Vec3 worldPosition) const;
};

// The camera the game's input converts screen points with: the game manager's main camera, else the
// scene's main camera. nullptr (logged once per caller) when there is neither.
eng::Camera* InputCamera();
// The screen point in world units with z = 0; the screen point itself when there is no camera.
eng::Vec3 ScreenToWorld(const eng::Camera* camera, eng::Vec3 screenPosition);

}  // namespace beehive
