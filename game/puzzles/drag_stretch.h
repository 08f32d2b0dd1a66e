#pragma once
// A piece whose own sprite grows in drawing height while the finger drags it upward, and eases back
// after the release. StretchDragBase holds what it shares with DragStretch1 (drag_stretch1.h).
// Each reacts only to the drag events that carry its id.
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng {
class SpriteRenderer;
}

namespace beehive {

// A sprite stretched by an upward drag on the piece, eased back to its first size after the release.
class StretchDragBase : public eng::Behaviour {
 public:
  int id = 0;
  eng::Vec3 dragStartPosition, dragCurrentPosition, newPosition, positionDifference, newPositionDifference;
  eng::Vec2 objScale, objInitialScale;
  eng::Ref<eng::SpriteRenderer> sprite;
  float maxHeight = 3;
  bool isMaxHeight = false, isStretchBack = false;

  void DragStart(int id, eng::Vec3 dragStartPositionTouch);
  void DragPerform(int id, eng::Vec3 dragCurrentPositionTouch);
  void DragEnd(int id);

 protected:
  // Hears the drag events and forgets any earlier drag.
  void BeginListening();
  // A drag on this piece starts (before the sprite's size is settled).
  virtual void OnDragStart() {}
  // Eases the sprite toward its first size by t; the easing ends once the target size is back.
  void EaseBack(float t);
  // The finger moved since the last growth and is above where the drag started.
  bool FingerMovedUp() const;
};

class DragStretch : public StretchDragBase {
  ENG_BEHAVIOUR(DragStretch)
 public:
  // The drag height the next growth is measured from.
  float currentPosition = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("id", &DragStretch::id);
    t.Add("maxHeight", &DragStretch::maxHeight);
  }
  void Start() override;
  void FixedUpdate() override;

 protected:
  void OnDragStart() override;
};

}  // namespace beehive
