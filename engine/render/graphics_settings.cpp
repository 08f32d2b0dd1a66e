/*
 * Holds one sort mode and axis shared by all callers, and turns a position into the depth number
 * that ranks sprites of equal layer and order.
 */
#include "engine/render/graphics_settings.h"

namespace eng {
namespace {
TransparencySortMode g_mode = TransparencySortMode::Default;
Vec3 g_axis{0, 0, 1};
}  // namespace

void GraphicsSettings::SetTransparencySortMode(TransparencySortMode m) { g_mode = m; }
TransparencySortMode GraphicsSettings::transparencySortMode() { return g_mode; }
void GraphicsSettings::SetTransparencySortAxis(Vec3 axis) { g_axis = axis; }
Vec3 GraphicsSettings::transparencySortAxis() { return g_axis; }

float GraphicsSettings::SortDepth(Vec3 p) {
  // The axis is not normalised: (0,2,0) gives y=3 a depth of 6. Modes other than CustomAxis use z.
  if (g_mode == TransparencySortMode::CustomAxis) return p.x * g_axis.x + p.y * g_axis.y + p.z * g_axis.z;
  return p.z;  // the camera looks along +z: larger z is farther away
}

void GraphicsSettings::Reset() {
  g_mode = TransparencySortMode::Default;
  g_axis = {0, 0, 1};
}

}  // namespace eng
