#include "engine/render/sorting_group.h"

#include "engine/render/renderer2d.h"

#include "engine/render/sorting_layers.h"

namespace eng {

ENG_REGISTER(SortingGroup)

int SortingGroup::sortingLayerIndex() const {
  int i = SortingLayers::IndexOf(sortingLayerName);
  return i >= 0 ? i : SortingLayers::DefaultIndex();
}

// The draw order depends on which groups are on.
void SortingGroup::OnEnable() { Renderer2D::TouchSet(); }
void SortingGroup::OnDisable() { Renderer2D::TouchSet(); }
SortingGroup::~SortingGroup() { Renderer2D::TouchSet(); }

}  // namespace eng
