/*
 * Gives tests an SDL renderer that paints into plain memory, along with pixel reading, a tolerant
 * colour comparison and a content root with the real fonts. A test passes renderer() to the code
 * that draws, then reads the result with At or Pixels; the target owns both SDL objects and must
 * outlive their use.
 */
#pragma once
// A software SDL renderer drawing into a memory surface: frames without a display.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/content.h"

struct Rgba {
  int r, g, b, a;
};

class OffscreenTarget {
 public:
  OffscreenTarget(int w, int h) : w_(w), h_(h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    // On failure renderer_ stays null, and callers are expected to check renderer() before
    // drawing.
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  }
  ~OffscreenTarget() {
    // The renderer draws into the surface, so it has to go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  // A copy would free the same surface and renderer twice.
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return w_; }
  int height() const { return h_; }

  Rgba At(int x, int y) const {
    // The pitch is in bytes and may include padding, so rows are stepped as bytes before the cast
    // to pixels. There is no range check: x and y must lie inside the surface.
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t r, g, b, a;
    SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
  }
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> out;
    for (int y = 0; y < h_; ++y) {
      // Copying row by row leaves padding out, so two targets can be compared directly.
      auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
      out.insert(out.end(), row, row + w_);
    }
    return out;
  }

 private:
  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Colours within a small tolerance (anti-aliased edges, rounding).
inline bool Near(Rgba a, Rgba b, int tol = 3) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  // Alpha is not compared.
  return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}

// Test content rooted at the game's content folder, so the shipped fonts are found.
inline std::shared_ptr<eng::Content> GameContent() {
  auto c = std::make_shared<eng::Content>();
  c->InitForTests(BEEHIVE_CONTENT_DIR);
  return c;
}
