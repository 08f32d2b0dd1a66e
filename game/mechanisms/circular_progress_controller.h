#pragma once
// A ring sign split into segments that fills as a trip's progress rises.
#include "engine/core/registry.h"
#include "engine/render/sprite_renderer.h"

namespace beehive {

class CircularProgressController : public eng::Behaviour {
  ENG_BEHAVIOUR(CircularProgressController)
 public:
  eng::Ref<eng::SpriteRenderer> spriteRenderer;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  // progress 0..1: "_RemovedSegments" becomes (1 - progress) x "_SegmentCount".
  void UpdateProgress(float progress);
};

}  // namespace beehive
