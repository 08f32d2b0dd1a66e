#include "engine/render/render_system.h"

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/render/palette.h"
#include "engine/render/renderer2d.h"
#include "engine/render/sorting_layers.h"

namespace eng {

void RenderSystem::SetTarget(SDL_Renderer* renderer, int width, int height) {
  target_ = renderer;
  width_ = width;
  height_ = height;
  resources_.SetRenderer(renderer);
  if (renderer) Camera::SetScreenSize(width, height);
}

std::vector<Renderer2D*> RenderSystem::BuildDrawList(World& world) const { return BuildDrawOrder(world); }

Affine2 RenderSystem::ViewTransform(const Camera& cam, int w, int h) {
  float ppu = cam.PixelsPerUnit();
  Vec3 c = cam.object().position();
  return Affine2::Translate({w * 0.5f, h * 0.5f}) * Affine2::Scale({ppu, -ppu}) *
         Affine2::Rotate(-cam.object().rotation()) * Affine2::Translate({-c.x, -c.y});
}

void RenderSystem::Render(World& world) { DrawFrame(world); }

void RenderSystem::DrawFrame(World& world) {
  if (!target_ || width_ <= 0 || height_ <= 0) return;
  if (layersLoadedFor_ != &world.content()) {
    layersLoadedFor_ = &world.content();
    SortingLayers::LoadFromContent(world.content());
  }
  resources_.SetContentDir(world.content().dir());
  Camera::SetScreenSize(width_, height_);
  Camera* cam = Camera::Main();
  Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target_, static_cast<Uint8>(bg.r * 255 + 0.5f), static_cast<Uint8>(bg.g * 255 + 0.5f),
                         static_cast<Uint8>(bg.b * 255 + 0.5f), 255);
  SDL_Rect all{0, 0, width_, height_};
  SDL_RenderFillRect(target_, &all);
  lastDrawList_ = BuildDrawOrder(world);
  Painter p(target_, &resources_);
  if (cam) {
    p.SetTransform(ViewTransform(*cam, width_, height_));
    for (Renderer2D* r : lastDrawList_) r->Draw(p);
    if (debugDraw) {
      if (debugOverlay) debugOverlay(p);
      DrawObjectNames(world, p);
    }
  }
  p.Flush();
  lastStats_ = p.stats();
}

void RenderSystem::DrawObjectNames(World& world, Painter& p) {
  float px = p.PixelSize();
  for (Object* o : world.AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    Vec2 at = o->position().xy();
    p.Line(at - Vec2{4 * px, 0}, at + Vec2{4 * px, 0}, 1.5f * px, palette::Pollen);
    p.Line(at - Vec2{0, 4 * px}, at + Vec2{0, 4 * px}, 1.5f * px, palette::Pollen);
    p.Text(o->name, at + Vec2{6 * px + px, -10 * px - px}, 13 * px, palette::Shade, TextAlign::Left);
    p.Text(o->name, at + Vec2{6 * px, -10 * px}, 13 * px, palette::Cream, TextAlign::Left);
  }
}

}  // namespace eng
