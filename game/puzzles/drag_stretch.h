#pragma once
// Simple pieces that react while the finger drags them upward: DragDrop moves or scales its object,
// DragStretch grows its own sprite's drawing height, DragStretch1 lifts a top piece over a stretched
// middle sprite. Each reacts only to the drag events that carry its id.
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng {
class SpriteRenderer;
}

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

class DragStretch : public eng::Behaviour {
  ENG_BEHAVIOUR(DragStretch)
 public:
  int id = 0;
  eng::Vec3 dragStartPosition, dragCurrentPosition, newPosition, positionDifference, newPositionDifference;
  eng::Vec2 objScale, objInitialScale;
  eng::Ref<eng::SpriteRenderer> sprite;
  float maxHeight = 3;
  bool isMaxHeight = false, isStretchBack = false;
  // The drag height the next growth is measured from.
  float currentPosition = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("id", &DragStretch::id);
    t.Add("maxHeight", &DragStretch::maxHeight);
  }
  void Start() override;
  void FixedUpdate() override;
  void DragStart(int id, eng::Vec3 dragStartPositionTouch);
  void DragPerform(int id, eng::Vec3 dragCurrentPositionTouch);
  void DragEnd(int id);
};

class DragStretch1 : public eng::Behaviour {
  ENG_BEHAVIOUR(DragStretch1)
 public:
  int id = 0;
  eng::Vec3 dragStartPosition, dragCurrentPosition, newPosition, positionDifference, newPositionDifference;
  eng::Vec2 objScale, objInitialScale;
  eng::Ref<eng::SpriteRenderer> sprite;
  float maxHeight = 3;
  bool isMaxHeight = false, isStretchBack = false;
  eng::Vec3 topInitialPosition;
  // Its sprite is the stretched middle piece.
  eng::Ref<eng::Object> creatureMiddle;
  float movementSpeed = 1;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("id", &DragStretch1::id);
    t.Add("maxHeight", &DragStretch1::maxHeight);
    t.Add("creatureMiddle", &DragStretch1::creatureMiddle);
    t.Add("movementSpeed", &DragStretch1::movementSpeed);
  }
  void Start() override;
  void FixedUpdate() override;
  void DragStart(int id, eng::Vec3 dragStartPositionTouch);
  void DragPerform(int id, eng::Vec3 dragCurrentPositionTouch);
  void DragEnd(int id);
};

}  // namespace beehive

ENG_ENUM_NAMES(beehive::DragDropOptions, "Drag", "Stretch")
