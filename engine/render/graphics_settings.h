#pragma once
// Global drawing settings: how sprites of equal layer and order are ordered among themselves.
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng {

// Default: by distance from the camera along z (farther first). CustomAxis: by position along the
// axis, the farther along it drawn first (axis (0,1,0): higher sprites behind lower ones).
enum class TransparencySortMode { Default, Perspective, Orthographic, CustomAxis };

class GraphicsSettings {
 public:
  static void SetTransparencySortMode(TransparencySortMode m);
  static TransparencySortMode transparencySortMode();
  static void SetTransparencySortAxis(Vec3 axis);
  static Vec3 transparencySortAxis();
  // How far back a point is: higher values are drawn first.
  static float SortDepth(Vec3 position);
  // Back to the start-up values (new worlds in tests).
  static void Reset();
};

}  // namespace eng

ENG_ENUM_NAMES(eng::TransparencySortMode, "Default", "Perspective", "Orthographic", "CustomAxis")
