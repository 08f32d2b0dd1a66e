/*
 * Draws the named sprite, or a built-in shape when none is named, centred on the rectangle and
 * tinted by the control's state.
 */
#include "engine/ui/image.h"

#include "engine/core/object.h"
#include "engine/render/render_resources.h"

namespace eng {

ENG_REGISTER(Image)

void Image::DrawUi(Painter& p, const UiRect& rect) {
  Color c = TintedColor();
  Vec2 centre = rect.center(), size = rect.size();
  if (!sprite.empty()) {
    // Once a sprite is named, failing to get its texture draws nothing; the shape is not a
    // fallback.
    if (!p.resources()) return;
    const Texture* tex = p.resources()->GetTexture(sprite, "Image on " + object().Path() + " field sprite");
    if (!tex) return;
    std::vector<SpritePiece> pieces;
    if (imageType == SpriteDrawMode::Sliced)
      pieces = spritelayout::NineSlice(size, tex->width, tex->height, sliceBorder, 1);
    else if (imageType == SpriteDrawMode::Tiled)
      pieces = spritelayout::Tile(size, {float(tex->width), float(tex->height)});
    else
      pieces = {{{0, 0}, size, {}}};
    // Piece centres are offsets from the rectangle's centre, hence {0, 0} for the single simple
    // piece.
    for (const SpritePiece& piece : pieces) p.Image(*tex, centre + piece.center, piece.size, c, piece.uv);
    return;
  }
  ShapeStyle style(c);
  style.gradient = gradient;
  // The gradient's second colour is tinted as well, so a state look covers the whole fill.
  style.gradientColor = {gradientColor.r * stateTint.r, gradientColor.g * stateTint.g, gradientColor.b * stateTint.b,
                         gradientColor.a * stateTint.a};
  style.outlineColor = outlineColor;
  style.outlineWidth = outlineWidth;
  ShapeKind kind = shape == ShapeKind::Rectangle && cornerRadius > 0 ? ShapeKind::RoundedRectangle : shape;
  DrawShape(p, {kind, cornerRadius, &points}, centre, size, style);
}

}  // namespace eng
