#pragma once
// Makes an object's renderers and those of its children sort as one unit among their neighbours.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"

namespace eng {

class SortingGroup : public Behaviour {
  ENG_BEHAVIOUR(SortingGroup)
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("sortingLayerName", &SortingGroup::sortingLayerName);
    t.Add("sortingOrder", &SortingGroup::sortingOrder);
  }
  int sortingLayerIndex() const;
  void OnEnable() override;
  void OnDisable() override;
  ~SortingGroup() override;
};

}  // namespace eng
