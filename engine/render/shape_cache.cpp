/*
 * Keeps rasterised shapes as textures and copies them to whole pixels, the sub-pixel position
 * being part of the key. Draw turns shape, view and style into a ShapeKey measured in pixels and,
 * on the second request for a missing key, has Rasterise paint it with triangles on a software
 * renderer. When Draw returns false the caller must paint the shape itself. Textures belong to one
 * target, so changing it empties the cache, and EndFrame advances the clock that entry ages are
 * measured by.
 */
#include "engine/render/shape_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {
// Images unused this many frames are given back once the cache is large.
constexpr long long kKeepFrames = 600;
constexpr std::size_t kSoftLimit = 2048;
// Sub-pixel positions per pixel a shape is rasterised at: thin dark outlines show an error of a
// quarter of this step.
constexpr int kPhases = 1024;

int32_t Q(float v, float steps) { return static_cast<int32_t>(std::lround(v * steps)); }
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
uint32_t Pack(Color c) {
  return static_cast<uint32_t>(Byte(c.r)) << 24 | static_cast<uint32_t>(Byte(c.g)) << 16 |
         static_cast<uint32_t>(Byte(c.b)) << 8 | Byte(c.a);
}
uint64_t Fnv(const void* data, std::size_t n, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}
}  // namespace

bool ShapeKey::operator==(const ShapeKey& o) const { return std::memcmp(this, &o, sizeof(ShapeKey)) == 0; }
std::size_t ShapeCache::KeyHash::operator()(const ShapeKey& k) const {
  return static_cast<std::size_t>(Fnv(&k, sizeof k));
}

void UnpremultiplyArgb(SDL_Surface* s) {
  if (!s || SDL_LockSurface(s) != 0) return;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      if (a == 255) continue;
      if (a == 0) {
        row[x] = 0;
        continue;
      }
      // Blending onto clear pixels left each channel multiplied by alpha; dividing it back stops
      // the blended copy from applying alpha twice. Alpha 128 with channel 64 gives (64 * 255 +
      // 64) / 128 = 128. The cap catches channels that rounding left above alpha.
      auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      row[x] = a << 24 | un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
    }
  }
  SDL_UnlockSurface(s);
}

ShapeCache::~ShapeCache() { Clear(); }

void ShapeCache::SetTarget(SDL_Renderer* target) {
  if (target == target_) return;
  Clear();
  target_ = target;
}

void ShapeCache::Clear() {
  for (auto& [k, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
  seen_.fill(0);
}

void ShapeCache::EndFrame() {
  ++frame_;
  // An entry last used at frame 1000 goes at 1620, the first sweep more than 600 frames later, and
  // only if the cache is at its limit then.
  if (entries_.size() < kSoftLimit || frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

bool ShapeCache::Draw(Painter& p, const ShapeParams& shape, Vec2 center, Vec2 size, const ShapeStyle& style) {
  if (!enabled || !target_ || p.target() != target_) return false;
  const Affine2& t = p.transform();
  Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  float reach = 1;  // polygon points may lie outside the unit box
  uint64_t pointsHash = 0;
  if (shape.kind == ShapeKind::Polygon) {
    if (!shape.points || shape.points->size() < 3) return true;
    pointsHash = Fnv(shape.points->data(), shape.points->size() * sizeof(Vec2));
    // A point at x = 0.75 lies 1.5 half-widths out, so the image has to grow by that much.
    for (Vec2 q : *shape.points) reach = std::max({reach, 2 * std::fabs(q.x), 2 * std::fabs(q.y)});
  }
  float scale = t.ScaleFactor();
  float pad = (style.outlineWidth > 0 ? style.outlineWidth * scale * 0.5f : 0) + 2.f;
  float ex = (std::fabs(t.a * h.x) + std::fabs(t.c * h.y)) * reach + pad;
  float ey = (std::fabs(t.b * h.x) + std::fabs(t.d * h.y)) * reach + pad;
  if (ex * 2 > kMaxSide || ey * 2 > kMaxSide) return false;

  Vec2 anchor = t.Apply(center);
  float fx = std::floor(anchor.x), fy = std::floor(anchor.y);
  // Rounding can reach a full pixel: 10.9999 gives phase 1024, which carries into ix = 11 with
  // phase 0, while 10.25 stays at ix = 10 with phase 256.
  int qx = static_cast<int>(std::lround((anchor.x - fx) * kPhases)), qy = static_cast<int>(std::lround((anchor.y - fy) * kPhases));
  int ix = static_cast<int>(fx) + qx / kPhases, iy = static_cast<int>(fy) + qy / kPhases;
  qx %= kPhases;
  qy %= kPhases;

  ShapeKey k;
  // Keys are compared and hashed as raw bytes, so any padding must be zeroed too or equal shapes
  // would miss each other.
  std::memset(&k, 0, sizeof k);
  k.kind = static_cast<int32_t>(shape.kind);
  k.corner = shape.kind == ShapeKind::RoundedRectangle ? Q(shape.cornerRadius * scale, 64) : 0;
  k.pointsHash = static_cast<uint32_t>(pointsHash ^ (pointsHash >> 32));
  // Half extents after the view, in 1/256 pixel: size 2 at zoom 1 and size 1 at zoom 2 can share
  // an entry.
  k.la = Q(t.a * h.x, 256);
  k.lb = Q(t.b * h.x, 256);
  k.lc = Q(t.c * h.y, 256);
  k.ld = Q(t.d * h.y, 256);
  k.phaseX = qx;
  k.phaseY = qy;
  Color fill = style.color, grad = style.gradientColor;
  fill.a *= p.opacity();
  grad.a *= p.opacity();
  k.color = Pack(fill);
  k.gradientColor = style.gradient ? Pack(grad) : 0;
  Color oc = style.outlineColor;
  oc.a *= p.opacity();
  k.outlineColor = style.outlineWidth > 0 ? Pack(oc) : 0;
  k.outlineWidth = style.outlineWidth > 0 ? Q(style.outlineWidth * scale, 64) : 0;
  k.flags = (style.gradient ? 1 : 0) | (style.antialias ? 2 : 0);

  int w = 2 * static_cast<int>(std::ceil(ex)) + 2, hgt = 2 * static_cast<int>(std::ceil(ey)) + 2;
  auto it = entries_.find(k);
  if (it == entries_.end()) {
    // The low bit keeps the hash off 0, the value of an empty slot. A shape whose key changes
    // every frame stays on triangles; another key landing in the slot restarts the wait.
    uint64_t hk = Fnv(&k, sizeof k) | 1;
    uint64_t& slot = seen_[hk % seen_.size()];
    if (slot != hk) {
      slot = hk;
      return false;
    }
    Affine2 linear{t.a, t.b, t.c, t.d, 0, 0};
    // w is even, so w / 2 is exact. For anchor 10.25 and w = 14 the image holds the centre at 7.25
    // and is copied to x = 3, which puts it back at 10.25.
    Vec2 texAnchor{w / 2 + static_cast<float>(qx) / kPhases, hgt / 2 + static_cast<float>(qy) / kPhases};
    SDL_Texture* tex = Rasterise(shape, linear, center, size, style, p.opacity(), w, hgt, texAnchor);
    if (!tex) return false;
    it = entries_.emplace(k, Entry{tex, w, hgt, frame_}).first;
  }
  it->second.lastUsed = frame_;
  p.Blit(it->second.texture, ix - it->second.w / 2, iy - it->second.h / 2, it->second.w, it->second.h);
  return true;
}

SDL_Texture* ShapeCache::Rasterise(const ShapeParams& shape, const Affine2& linear, Vec2 center, Vec2 size,
                                   const ShapeStyle& style, float opacity, int w, int h, Vec2 anchor) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  {
    // The enclosing block ends the painter before its renderer is destroyed.
    Painter sp(r, nullptr);
    Vec2 c = linear.Apply(center);
    sp.SetTransform(Affine2{linear.a, linear.b, linear.c, linear.d, anchor.x - c.x, anchor.y - c.y});
    sp.PushOpacity(opacity);
    DrawShapeVectors(sp, shape, center, size, style);
    sp.Flush();
  }
  SDL_RenderFlush(r);
  SDL_DestroyRenderer(r);
  UnpremultiplyArgb(s);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(target_, s);
  SDL_FreeSurface(s);
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  ++rasterised_;
  return tex;
}

}  // namespace eng
