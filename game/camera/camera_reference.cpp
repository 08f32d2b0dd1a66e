/*
 * Plain data with no logic of its own: the id and the confiner are only declared by name here.
 */
#include "game/camera/camera_reference.h"

#include "engine/physics/collider2d.h"

namespace beehive {

ENG_REGISTER(CameraReference)

void CameraReference::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("cameraID", &CameraReference::cameraID);
  t.Add("confiner", &CameraReference::confiner);
}

}  // namespace beehive
