/*
 * Turns the hero's passage through a trigger area into requests to the camera manager. Entering
 * can start a pan outward; leaving can swap cameras and pan back to the starting offset. The exit
 * side is judged from the hero's position relative to the area's centre, not from its velocity.
 * Bodies without the hero tag are ignored, and without a camera manager nothing happens.
 */
#include "game/camera/camera_trigger.h"

#include <sstream>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"

namespace beehive {

ENG_REGISTER(CameraTrigger)

void CustomInspectorObjects::Declare(eng::FieldTable<CustomInspectorObjects>& t) {
  t.Add("swapCameras", &CustomInspectorObjects::swapCameras);
  t.Add("cameraReferenceLeft", &CustomInspectorObjects::cameraReferenceLeft);
  t.Add("cameraReferenceRight", &CustomInspectorObjects::cameraReferenceRight);
  t.Add("verticalCheck", &CustomInspectorObjects::verticalCheck);
  t.Add("panCameraOnContact", &CustomInspectorObjects::panCameraOnContact);
  t.Add("panDirection", &CustomInspectorObjects::panDirection);
  t.Add("panDistance", &CustomInspectorObjects::panDistance);
  t.Add("panTime", &CustomInspectorObjects::panTime);
}

void CameraTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("customInspectorObjects", &CameraTrigger::customInspectorObjects);
}

void CameraTrigger::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void CameraTrigger::Start() { collider_ = object().GetBehaviour<eng::Collider2D>(); }

eng::Vec3 CameraTrigger::ExitDirection(eng::Vec3 point) const {
  eng::Vec3 centre = object().position();
  // The centre is that of the collider's bounds, which may lie away from the object's own
  // position. The lookup covers calls made before Start has cached the collider.
  if (eng::Collider2D* c = collider_ ? collider_.get() : object().GetBehaviour<eng::Collider2D>()) {
    eng::Vec2 b = c->bounds().center();
    centre = {b.x, b.y, centre.z};
  }
  eng::Vec3 d = point - centre;
  float length = d.Length();
  // Very short vectors give zero instead of a division by almost nothing. From a centre of (2, 0)
  // to a point at (5, 4) the difference is (3, 4), its length 5 and the result (0.6, 0.8).
  return length > 0.00001f ? d / length : eng::Vec3{};
}

void CameraTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !other->object().CompareTag("Hero")) return;
  CameraManager* manager = CameraManager::instance();
  if (!manager) return;
  const CustomInspectorObjects& s = customInspectorObjects;
  if (s.panCameraOnContact) manager->PanCameraOnContact(s.panDistance, s.panTime, s.panDirection, false);
}

void CameraTrigger::OnTriggerExit2D(eng::Collider2D* other) {
  if (!other || !other->object().CompareTag("Hero")) return;
  CameraManager* manager = CameraManager::instance();
  if (!manager) return;
  const CustomInspectorObjects& s = customInspectorObjects;
  eng::Vec3 e = ExitDirection(other->object().position());
  std::ostringstream text;
  text << "Exit direction on trigger exit: (" << e.x << ", " << e.y << ", " << e.z << ")";
  eng::log::Trace(text.str());
  // Both references are needed, because the manager refuses a swap unless it finds both ids.
  if (s.swapCameras && s.cameraReferenceLeft && s.cameraReferenceRight) {
    CameraReference& left = *s.cameraReferenceLeft;
    CameraReference& right = *s.cameraReferenceRight;
    // The manager uses only the sign of this component, so a shallow exit counts as much as a
    // straight one.
    manager->SwapCameras(left.cameraID, left.confiner.get(), right.cameraID, right.confiner.get(),
                         s.verticalCheck ? e.y : e.x);
  }
  // Comes after the swap, so the pan back starts from the offset of the camera that is active now.
  // Distance and direction have no effect on a pan back.
  if (s.panCameraOnContact) manager->PanCameraOnContact(s.panDistance, s.panTime, s.panDirection, true);
}

}  // namespace beehive
