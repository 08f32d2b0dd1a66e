#pragma once
// Moves a DragController's piece towards its drag target every physics step while it lies strictly
// between its two end markers; at an end it nudges the piece back inside and cuts the drag off.
#include "engine/core/registry.h"
#include "game/puzzles/drag_controller.h"

namespace beehive {

class DragBetweenPointsBehaviour : public eng::Behaviour {
  ENG_BEHAVIOUR(DragBetweenPointsBehaviour)
 public:
  // End markers, compared by local position: they share the piece's parent.
  eng::Ref<eng::Object> pointLeft, pointRight;
  eng::Ref<DragController> dragController;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("pointLeft", &DragBetweenPointsBehaviour::pointLeft);
    t.Add("pointRight", &DragBetweenPointsBehaviour::pointRight);
    t.Add("dragController", &DragBetweenPointsBehaviour::dragController);
  }

  void Start() override;
  void FixedUpdate() override;

 private:
  float objWidth_ = 0;
};

}  // namespace beehive
