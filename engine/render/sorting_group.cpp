#include "engine/render/sorting_group.h"

#include "engine/render/sorting_layers.h"

namespace eng {

ENG_REGISTER(SortingGroup)

int SortingGroup::sortingLayerIndex() const {
  int i = SortingLayers::IndexOf(sortingLayerName);
  return i >= 0 ? i : SortingLayers::DefaultIndex();
}

}  // namespace eng
