#pragma once
// A top piece that rises with the finger over a stretched middle sprite (creatureMiddle) and sinks
// back with it after the release. The shared stretch handling is StretchDragBase (drag_stretch.h).
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "game/puzzles/drag_stretch.h"

namespace beehive {

class DragStretch1 : public StretchDragBase {
  ENG_BEHAVIOUR(DragStretch1)
 public:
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

 protected:
  void OnDragStart() override;
};

}  // namespace beehive
