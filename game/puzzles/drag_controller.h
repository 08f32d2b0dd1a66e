#pragma once
// A piece the finger slides along one axis: it turns the drag events that carry its id into a target
// position; DragBetweenPointsBehaviour moves it there between two end markers.
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace beehive {

enum class DragDirections { Horizontal = 0, Vertical = 1, Free = 2 };

class DragController : public eng::Behaviour {
  ENG_BEHAVIOUR(DragController)
 public:
  int id = 0;
  DragDirections dragDirection = DragDirections::Horizontal;
  float dragSpeed = 1;
  eng::Vec3 initialPosition;
  // The target local position computed from the drag.
  eng::Vec3 newPosition;
  eng::Vec3 dragCurrentPosition;
  // True while the piece is not dragged, or its drag was cut off at an end marker.
  bool isDragEnd = true;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("id", &DragController::id);
    t.Add("dragDirection", &DragController::dragDirection);
    t.Add("dragSpeed", &DragController::dragSpeed);
    t.Add("initialPosition", &DragController::initialPosition);
    t.Add("newPosition", &DragController::newPosition);
    t.Add("dragCurrentPosition", &DragController::dragCurrentPosition);
    t.Add("isDragEnd", &DragController::isDragEnd);
  }

  void Start() override;

  void DragStart(int id, eng::Vec3 dragStartPositionTouch);
  void DragPerform(int id, eng::Vec3 dragCurrentPositionTouch);
  void DragEnd(int id);

 private:
  eng::Vec3 dragStartPosition_;
};

}  // namespace beehive

ENG_ENUM_NAMES(beehive::DragDirections, "Horizontal", "Vertical", "Free")
