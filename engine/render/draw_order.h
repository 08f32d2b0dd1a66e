#pragma once
// The order renderers are drawn in: by sorting layer, then order in layer, then the sort axis,
// then scene order; a sorting group sorts as one unit and orders its members among themselves.
#include <vector>

namespace eng {

class World;
class Renderer2D;
class SortingGroup;

// groups, when given, receives every sorting group the order depends on.
std::vector<Renderer2D*> BuildDrawOrder(World& world, std::vector<SortingGroup*>* groups = nullptr);

}  // namespace eng
