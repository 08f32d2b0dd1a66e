#pragma once
// A group of interface elements faded and switched together: its alpha multiplies every element below it.
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"

namespace eng {

class CanvasGroup : public Behaviour {
  ENG_BEHAVIOUR(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("alpha", &CanvasGroup::alpha);
    t.Add("interactable", &CanvasGroup::interactable);
    t.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }

  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // Combines this group (if enabled) into what the parents give.
  Effect Apply(const Effect& parent) const;
  // What every enabled group on the object and its ancestors gives it.
  static Effect EffectOn(const Object& o);
};

}  // namespace eng
