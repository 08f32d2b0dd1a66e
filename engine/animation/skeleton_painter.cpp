/*
 * Draws the parts of a posed skeleton, each in the space of its bone. Colours come from the skin
 * or the part, then are multiplied by the tint and the part's current opacity. Bone world
 * transforms must be up to date beforehand, as they are used as they stand.
 */
#include "engine/animation/skeleton_painter.h"

#include <algorithm>
#include <numeric>

namespace eng {

namespace {
Color Mul(Color a, Color b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }
}  // namespace

void DrawSkeletonParts(Painter& painter, const Skeleton& skeleton, const std::string& skin, Color tint) {
  const SkeletonData& d = skeleton.data();
  // Stays null for an unknown skin, which leaves the authored colours.
  const std::map<std::string, Color>* colours = nullptr;
  if (auto it = d.skins.find(skin); it != d.skins.end()) colours = &it->second;
  // Sorts indices, not parts, because the data is shared and const and partAlpha uses the original
  // index.
  std::vector<std::size_t> order(d.parts.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return d.parts[a].order < d.parts[b].order; });
  for (std::size_t i : order) {
    const PartData& p = d.parts[i];
    float alpha = skeleton.partAlpha()[i];
    if (alpha <= 0.001f) continue;
    Color base = p.color;
    // A skin replaces the base colour alone; gradient and outline keep theirs.
    if (colours)
      if (auto it = colours->find(p.name); it != colours->end()) base = it->second;
    ShapeStyle style(Mul(base, tint, alpha));
    if (p.gradient) {
      style.gradient = true;
      style.gradientColor = Mul(p.gradientColor, tint, alpha);
    }
    if (p.outlineWidth > 0) style.Outline(Mul(p.outline, tint, alpha), p.outlineWidth);
    ScopedTransform st(painter, skeleton.bones()[static_cast<std::size_t>(p.bone)].world);
    switch (p.shape) {
      // Halved because size is the full extent: 1 by 0.9 gives radii 0.5 and 0.45.
      case PartShape::Ellipse: painter.Ellipse(p.center, p.size * 0.5f, style, p.rotation); break;
      case PartShape::Circle: painter.Circle(p.center, p.radius, style); break;
      case PartShape::Capsule: painter.Capsule(p.a, p.b, p.radius, style); break;
      case PartShape::RoundedRect: painter.RoundedRect(p.center, p.size, p.radius, style, p.rotation); break;
      case PartShape::Polygon: painter.Polygon(p.points, style); break;
      case PartShape::Line: painter.Line(p.a, p.b, p.width, style.color); break;
    }
  }
}

}  // namespace eng
