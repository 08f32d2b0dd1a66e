#pragma once
// A simple piece that reacts while the finger drags it upward: it follows the finger or grows its
// scale, depending on its option. It reacts only to the drag events that carry its id.
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace beehive {

enum class DragDropOptions { Drag = 0, Stretch = 1 };

class DragDrop : public eng::Behaviour {
  ENG_BEHAVIOUR(DragDrop)
 public:
  int id = 0;
  DragDropOptions dragDropOption = DragDropOptions::Drag;
  eng::Vec3 dragStartPosition, dragCurrentPosition, newPosition, positionDifference, newPositionDifference;
  eng::Vec3 objScale, objInitialScale;
  float movementSpeed = 1;
  float maxHeight = 3;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("id", &DragDrop::id);
    t.Add("dragDropOption", &DragDrop::dragDropOption);
    t.Add("movementSpeed", &DragDrop::movementSpeed);
    t.Add("maxHeight", &DragDrop::maxHeight);
  }
  void Start() override;
  void FixedUpdate() override;
  void DragStart(int id, eng::Vec3 dragStartPositionTouch);
  void DragPerform(int id, eng::Vec3 dragCurrentPositionTouch);
  void DragEnd(int id);
};

}  // namespace beehive

ENG_ENUM_NAMES(beehive::DragDropOptions, "Drag", "Stretch")
