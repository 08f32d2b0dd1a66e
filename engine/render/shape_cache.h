#pragma once
// Vector shapes rasterised once per (shape, pixel size, style, sub-pixel phase) into small textures,
// so a frame draws each as one textured quad and its anti-aliased edges cost nothing per frame.
#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/render/affine.h"
#include "engine/render/painter.h"
#include "engine/render/shape.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

// Everything that decides a cached shape's pixels, quantised so that equal-looking shapes share one.
struct ShapeKey {
  int32_t kind, corner;
  uint32_t pointsHash;
  int32_t la, lb, lc, ld;  // the painter's linear part times the box size, 1/256 px
  int32_t phaseX, phaseY;  // the anchor's sub-pixel position in quarter pixels
  uint32_t color, gradientColor, outlineColor;
  int32_t outlineWidth;
  int32_t flags;
  bool operator==(const ShapeKey& o) const;
};

class ShapeCache {
 public:
  explicit ShapeCache(SDL_Renderer* target = nullptr) : target_(target) {}
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  void SetTarget(SDL_Renderer* target);
  // Off: Draw always declines (the reference picture in tests).
  bool enabled = true;
  // Draws the shape through the painter's transform as a cached image; false when the caller should
  // draw it as vectors (first sight of a shape, too big, or no target).
  bool Draw(Painter& p, const ShapeParams& shape, Vec2 center, Vec2 size, const ShapeStyle& style);
  // Forgets images unused for a while; call once a frame.
  void EndFrame();
  void Clear();
  std::size_t size() const { return entries_.size(); }
  long long rasterised() const { return rasterised_; }

  // Shapes larger than this many pixels (either side) are drawn as vectors.
  static constexpr int kMaxSide = 1024;

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long long lastUsed = 0;
  };
  struct KeyHash {
    std::size_t operator()(const ShapeKey& k) const;
  };
  SDL_Texture* Rasterise(const ShapeParams& shape, const Affine2& linear, Vec2 center, Vec2 size,
                         const ShapeStyle& style, float opacity, int w, int h, Vec2 anchor);

  SDL_Renderer* target_;
  std::unordered_map<ShapeKey, Entry, KeyHash> entries_;
  // Direct-mapped memory of shapes seen once: only a shape asked for twice is rasterised, so shapes
  // that change every frame (growing, spinning) stay vectors and fill no cache.
  std::array<uint64_t, 4096> seen_{};
  long long frame_ = 0;
  long long rasterised_ = 0;
};

// Straight alpha from the premultiplied colours drawing over transparent black leaves (ARGB8888).
void UnpremultiplyArgb(SDL_Surface* s);

}  // namespace eng
