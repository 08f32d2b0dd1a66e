#pragma once
// A trigger area that swaps the level's left and right cameras when the hero leaves it toward one
// side, and pans the active camera while the hero is inside.
#include "engine/core/registry.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_reference.h"

namespace eng {
class Collider2D;
}

namespace beehive {

struct CustomInspectorObjects {
  bool swapCameras = false;
  eng::Ref<CameraReference> cameraReferenceLeft;
  eng::Ref<CameraReference> cameraReferenceRight;
  bool verticalCheck = false;  // decide by the vertical exit direction (up counts as right)
  bool panCameraOnContact = false;
  PanDirection panDirection = PanDirection::Up;
  float panDistance = 3;
  float panTime = 0.35f;

  static void Declare(eng::FieldTable<CustomInspectorObjects>& t);
};

class CameraTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(CameraTrigger)
 public:
  CustomInspectorObjects customInspectorObjects;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;

  // The normalised direction from the area's centre to the point (zero when they coincide).
  eng::Vec3 ExitDirection(eng::Vec3 point) const;

 private:
  eng::Ref<eng::Collider2D> collider_;
};

}  // namespace beehive
