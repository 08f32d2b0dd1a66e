/*
 * Selects custom-axis transparency sorting and sets the axis to (0, 1, 0), making y the sorting
 * direction.
 */
#include "game/core/flow/transparency_sort_graphics_helper.h"

#include "engine/render/graphics_settings.h"

namespace beehive {

void TransparencySortGraphicsHelper::OnLoad() {
  eng::GraphicsSettings::SetTransparencySortMode(eng::TransparencySortMode::CustomAxis);
  eng::GraphicsSettings::SetTransparencySortAxis({0, 1, 0});
}

}  // namespace beehive
