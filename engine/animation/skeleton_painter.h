#pragma once
// Draws a posed skeleton's parts back to front in the painter's current space.
#include <string>

#include "engine/animation/skeleton.h"
#include "engine/render/painter.h"

namespace eng {

void DrawSkeletonParts(Painter& painter, const Skeleton& skeleton, const std::string& skin, Color tint);

}  // namespace eng
