/*
 * Splits a touch query into two steps that share raycastHits: the cast stores every hit, and the
 * later pass hands the stored hits to the caller's handler, so a cast has to come first. The free
 * functions supply the camera for the cast and turn the same screen point into a flat world point.
 */
#include "game/input/raycast_sensor_2d.h"

#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/core/services.h"

namespace beehive {

void RaycastSensor2D::CastFromScreenPosition(eng::Vec3 screenPosition, const eng::Camera& camera) {
  eng::Ray2D ray = camera.ScreenPointToRay({screenPosition.x, screenPosition.y});
  // Replaces the previous result even when nothing is hit, so no hit of an earlier cast is left
  // over.
  raycastHits = eng::Physics2D::GetRayIntersectionAll(ray, castLength, layerMask);
}

void RaycastSensor2D::ProcessAllHits(const std::function<void(const eng::RaycastHit2D&, eng::Vec3)>& handleHit,
                                     eng::Vec3 worldPosition) const {
  if (!raycastHits || raycastHits->empty()) {
    eng::log::Trace("No hits detected.");
    return;
  }
  // A copy with live references: a handler may cast again or destroy what it hit.
  const std::vector<eng::RaycastHit2D> hits = *raycastHits;
  std::vector<eng::Ref<eng::Collider2D>> colliders;
  // Every reference is taken before the first handler runs, so a collider destroyed by an earlier
  // handler tests false below and its hit is skipped.
  for (const auto& hit : hits) colliders.emplace_back(hit.collider);
  for (std::size_t i = 0; i < hits.size(); ++i)
    if (colliders[i]) handleHit(hits[i], worldPosition);
}

eng::Camera* InputCamera() {
  if (eng::Camera* c = services::MainCamera()) return c;
  return eng::Camera::Main();
}

eng::Vec3 ScreenToWorld(const eng::Camera* camera, eng::Vec3 screenPosition) {
  if (!camera) return {screenPosition.x, screenPosition.y, 0};
  eng::Vec3 w = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y});
  w.z = 0;
  return w;
}

}  // namespace beehive
