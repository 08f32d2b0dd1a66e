/*
 * Owns the SDL objects a frame passes through. A windowed display draws into a target texture,
 * which Present copies onto the window between the bars; a headless one draws straight into a
 * memory surface and shows nothing. UpdateLayout works out the picture's place and size in area_,
 * and the texture size and the pointer conversions follow from it. A windowed frame runs
 * BeginDraw, then the drawing, then Present, while SavePng reads the picture back in either mode.
 */
#include "engine/platform/display.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log/output_file.h"
#include "engine/core/product.h"

namespace eng {
namespace {
// Dark wax, for the bars around the game picture.
constexpr Uint8 kBarR = 0x24, kBarG = 0x18, kBarB = 0x0a;
}  // namespace

std::unique_ptr<Display> Display::CreateHeadless(int w, int h, std::string& error) {
  std::unique_ptr<Display> d(new Display());
  d->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!d->surface_) {
    error = std::string("cannot create a ") + std::to_string(w) + "x" + std::to_string(h) + " frame: " + SDL_GetError();
    return nullptr;
  }
  d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
  // On failure the half-built object dies on return, and its destructor frees the surface made
  // above.
  if (!d->renderer_) {
    error = std::string("cannot create the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  // The picture fills the whole surface, so there are no bars and the scales keep their initial 1.
  d->area_ = {0, 0, w, h};
  return d;
}

std::unique_ptr<Display> Display::CreateWindow(int w, int h, std::string& error) {
  std::unique_ptr<Display> d(new Display());
  // Touches must not come back a second time as synthetic mouse events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open the display: ") + SDL_GetError() + " (use --headless without one)";
    return nullptr;
  }
  // Set only once SDL has started, because the destructor shuts the subsystems down on the
  // strength of it; the failure returns below rely on that.
  d->ownsVideo_ = true;
  // Pads are optional: without the subsystem the game still plays by touch, mouse and keys.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  d->window_ = SDL_CreateWindow(CurrentProduct().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!d->window_) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(d->window_, 320, 180);
  // The GPU renderer when there is one; SDL's software renderer otherwise.
  d->renderer_ = SDL_CreateRenderer(d->window_, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!d->renderer_) {
    error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  // The layout has to come first: the texture takes its size from area_, which is still 1x1 here.
  d->UpdateLayout();
  if (!d->EnsureGameTexture(error)) return nullptr;
  return d;
}

std::string Display::videoDriver() const {
  const char* d = window_ ? SDL_GetCurrentVideoDriver() : nullptr;
  return d ? d : "";
}

std::string Display::rendererName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
  return info.name;
}

bool Display::gpu() const {
  SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
}

bool Display::invisible() const {
  std::string d = videoDriver();
  return window_ && (d == "offscreen" || d == "dummy" || d == "evdev");
}

// Each object goes before the one it depends on: the texture belongs to the renderer, and the
// renderer draws on the surface or window. A display that failed part way has nulls here, which
// are skipped.
Display::~Display() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// True means the picture needs a new size, not merely a new place. Widening the output from
// 2560x1440 to 2600x1440 keeps the picture at 2560x1440 and moves x from 0 to 20, so area_ changes
// but the result is false.
bool Display::UpdateLayout() {
  if (!window_) return false;
  int outW = 0, outH = 0, winW = 0, winH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_GetWindowSize(window_, &winW, &winH);
  // A minimised window may report a zero size; keep the last layout then.
  if (outW <= 0 || outH <= 0 || winW <= 0 || winH <= 0) return false;
  scaleX_ = static_cast<float>(outW) / static_cast<float>(winW);
  scaleY_ = static_cast<float>(outH) / static_cast<float>(winH);
  GameArea before = area_;
  area_ = FitGameArea(outW, outH);
  return before.w != area_.w || before.h != area_.h;
}

bool Display::EnsureGameTexture(std::string& error) {
  if (headless()) return true;
  // A resize is picked up here, when the stored size no longer matches area_. The new texture does
  // not carry the old picture over.
  if (texture_ && textureW_ == area_.w && textureH_ == area_.h) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area_.w, area_.h);
  if (!texture_) {
    error = std::string("cannot create the game picture: ") + SDL_GetError();
    return false;
  }
  textureW_ = area_.w;
  textureH_ = area_.h;
  return true;
}

void Display::BeginDraw() {
  if (headless()) return;
  std::string error;
  if (EnsureGameTexture(error)) SDL_SetRenderTarget(renderer_, texture_);
}

void Display::Present() {
  if (headless()) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, kBarR, kBarG, kBarB, 255);
  SDL_RenderClear(renderer_);
  // The copy is placed relative to the viewport, so the reset above is what lets area_ be used
  // directly as output pixels.
  SDL_Rect dst{area_.x, area_.y, area_.w, area_.h};
  if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

namespace {
// The PNG goes to memory first, so the file itself is written (and checked) in one piece.
bool EncodePng(SDL_Surface* surface, std::string& out, std::string& error) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = std::string("cannot encode the PNG: ") + SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  // Only borrowed: the caller's string collects the bytes and has to outlive rw.
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
  rw->seek = [](SDL_RWops* c, Sint64, int whence) -> Sint64 {
    // Only "where am I" and "to the end" are asked for while writing.
    auto* s = static_cast<std::string*>(c->hidden.unknown.data1);
    return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(s->size()) : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
    static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
    // SDL expects the number of items, not bytes: 10 items of 4 bytes append 40 bytes and return
    // 10.
    return n;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  // The final 1 lets SDL_image close rw through the callback above, so it must not be freed again
  // here.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    error = std::string("cannot encode the PNG: ") + IMG_GetError();
    return false;
  }
  return true;
}
}  // namespace

bool Display::SavePng(const std::string& path, std::string& error) {
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  // Pixels are read from the current render target, so the texture has to be the target; headless,
  // it is already the surface.
  if (!headless()) SDL_SetRenderTarget(renderer_, texture_);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, area_.w, area_.h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (!ok) error = path + ": cannot read the frame: " + SDL_GetError();
  std::string png;
  if (ok && !EncodePng(shot, png, error)) {
    error = path + ": " + error;
    ok = false;
  }
  if (ok) ok = WriteOutputFile(path, png, error);
  if (shot) SDL_FreeSurface(shot);
  // Puts the earlier target back, so a picture taken between BeginDraw and Present does not divert
  // the drawing that follows.
  if (!headless()) SDL_SetRenderTarget(renderer_, before);
  return ok;
}

Vec2 Display::WindowToGamePixels(float wx, float wy) const { return WindowToGame({wx, wy}, scaleX_, scaleY_, area_); }

}  // namespace eng

namespace eng {
Vec2 Display::NormalizedToGamePixels(float nx, float ny) const {
  int w = 1, h = 1;
  // Window units, not output pixels, because WindowToGamePixels applies the pixel scale itself.
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return WindowToGamePixels(nx * static_cast<float>(w), ny * static_cast<float>(h));
}
}  // namespace eng
