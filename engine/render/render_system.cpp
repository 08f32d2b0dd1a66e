#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/palette.h"
#include "engine/render/renderer2d.h"
#include "engine/render/shape_cache.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sorting_layers.h"

namespace eng {
namespace {
// A renderer unchanged for this many frames may join a cached layer.
constexpr int kStableFrames = 3;
// ... or this many, once it has changed after it was first seen: a renderer that changes now and then
// would otherwise join and leave its neighbours' picture, and each time the picture is drawn anew.
constexpr int kRestlessFrames = 1800;
// Fewer unchanged renderers in a row than this are cheaper to draw than to keep as a picture.
constexpr int kMinLayerMembers = 12;
// ... unless the few near the view together cover this many views' worth of area (a tall wall with a
// gradient and an outline costs a millisecond a frame to draw, its picture a tenth of that to copy).
constexpr float kMinLayerCover = 0.1f;
// Unused pictures are given back after this many frames: long enough for a run that a walking hero
// splits and joins again on each pass (a walk back and forth takes a few seconds) to find its picture.
constexpr long long kKeepLayerFrames = 600;
// ... and no more than this many are kept (each may be as big as four screens).
constexpr std::size_t kMaxSpareLayers = 8;
// Renderers far from the view are fully checked every this many frames.
constexpr long long kFarCheckEvery = 16;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Pixel box of a world box seen through t.
Box PixelBox(const Affine2& t, Vec2 mn, Vec2 mx) {
  Vec2 c[4] = {t.Apply(mn), t.Apply({mx.x, mn.y}), t.Apply(mx), t.Apply({mn.x, mx.y})};
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (Vec2 p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// Moved in the same frame by the same step (or never): one picture can follow both.
template <class E>
bool SameMotion(const E& a, const E& b) {
  if (a.movedFrame != b.movedFrame) return false;
  Vec2 d = a.lastStep - b.lastStep;
  return std::fabs(d.x) <= 1e-4f && std::fabs(d.y) <= 1e-4f;
}

bool SameLinear(const Affine2& a, const Affine2& b) {
  auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * std::max(1.f, std::fabs(x)); };
  return near(a.a, b.a) && near(a.b, b.b) && near(a.c, b.c) && near(a.d, b.d);
}

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
// The screen area a picture may cover: the view and as much around it as a picture's size allows.
Box LayerReach(int width_, int height_) {
  const float maxW = static_cast<float>(std::max(2 * width_, 2048)), maxH = static_cast<float>(std::max(2 * height_, 2048));
  float ex = std::max(0.f, (maxW - width_) * 0.5f), ey = std::max(0.f, (maxH - height_) * 0.5f);
  return {-ex, -ey, width_ + ex, height_ + ey};
}

}  // namespace

// Moves hand the picture over; the moved-from layer owns nothing.
RenderSystem::Layer& RenderSystem::Layer::operator=(Layer&& o) noexcept {
  if (this == &o) return *this;
  if (texture && texture != o.texture) SDL_DestroyTexture(texture);
  members = o.members;
  linear = o.linear;
  origin = o.origin;
  shift = o.shift;
  at = std::move(o.at);
  min = o.min;
  max = o.max;
  contentMin = o.contentMin;
  contentMax = o.contentMax;
  background = o.background;
  opaque = o.opaque;
  texture = o.texture;
  w = o.w;
  h = o.h;
  usedFrame = o.usedFrame;
  spans = std::move(o.spans);
  o.texture = nullptr;
  o.members = 0;
  return *this;
}

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() { DropLayers(); }

void RenderSystem::SetTarget(SDL_Renderer* renderer, int width, int height) {
  if (renderer != target_) DropLayers();
  target_ = renderer;
  width_ = width;
  height_ = height;
  resources_.SetRenderer(renderer);
  painter_ = renderer ? std::make_unique<Painter>(renderer, &resources_) : nullptr;
  if (renderer) Camera::SetScreenSize(width, height);
}

RenderSystem::Layer::~Layer() {
  if (texture) SDL_DestroyTexture(texture);
}

void RenderSystem::DropLayers() {
  layers_.clear();
  spareLayers_.clear();
}

std::vector<Renderer2D*> RenderSystem::BuildDrawList(World& world) const { return BuildDrawOrder(world); }

Affine2 RenderSystem::ViewTransform(const Camera& cam, int w, int h) {
  float ppu = cam.PixelsPerUnit();
  Vec3 c = cam.object().position();
  return Affine2::Translate({w * 0.5f, h * 0.5f}) * Affine2::Scale({ppu, -ppu}) *
         Affine2::Rotate(-cam.object().rotation()) * Affine2::Translate({-c.x, -c.y});
}

void RenderSystem::Render(World& world) {
  if (drawInLoop) DrawFrame(world);
}

// ---- draw order ----

void RenderSystem::RebuildOrder(World& world) {
  std::unordered_map<const Renderer2D*, const Entry*> known;
  for (const Entry& e : entries_)
    if (e.hasKey) known[e.renderer] = &e;
  std::vector<Entry> old = std::move(entries_);
  std::vector<SortingGroup*> groups;
  std::vector<Renderer2D*> list = BuildDrawOrder(world, &groups);
  std::size_t unknown = 0;
  auto knownAs = [&](Renderer2D* r) {
    auto it = known.find(r);
    return it != known.end() && it->second->serial == r->serial() ? it->second : nullptr;
  };
  for (Renderer2D* r : list) unknown += !knownAs(r);
  const bool freshScene = unknown * 2 > list.size();
  entries_.clear();
  entries_.reserve(list.size());
  for (Renderer2D* r : list) {
    Entry& e = entries_.emplace_back();
    e.renderer = r;
    e.serial = r->serial();
    e.object = &r->object();
    e.parent = r->object().parent();
    e.layerName = r->sortingLayerName;
    e.order = r->sortingOrder;
    e.depth = GraphicsSettings::SortDepth(r->SortPosition());
    e.hasKey = r->LookKey(e.key, e.at);
    e.transform = r->object().transformVersion();
    const Entry* seen = knownAs(r);
    // In a scene seen for the first time everything counts as still at once: the frames before the
    // pictures are made would otherwise draw it all one by one; what changes next frame leaves its
    // picture for good.
    if (!seen && freshScene) e.stableFrames = kStableFrames;
    if (seen) e.restless = seen->restless || (e.hasKey && seen->key != e.key);
    if (e.hasKey && seen && seen->key == e.key) {
      const Entry& was = *seen;
      bool moved = e.at.x != was.at.x || e.at.y != was.at.y;
      e.stableFrames = was.stableFrames + 1;
      e.quietFrames = moved ? 0 : was.quietFrames + 1;
      e.lastStep = moved ? e.at - was.at : was.lastStep;
      e.movedFrame = moved ? frame_ : was.movedFrame;
    }
    e.hasBounds = r->WorldBounds(e.min, e.max);
  }
  groups_.clear();
  for (SortingGroup* g : groups)
    groups_.push_back({g, g->sortingLayerName, g->sortingOrder, GraphicsSettings::SortDepth(g->object().position())});
  setVersion_ = Renderer2D::SetVersion();
  sortMode_ = static_cast<int>(GraphicsSettings::transparencySortMode());
  sortAxis_ = GraphicsSettings::transparencySortAxis();
  orderValid_ = true;
  drawListStale_ = true;
  ++cacheStats_.orderBuilds;
}

void RenderSystem::RefreshOrder(World& world, Vec2 nearMin, Vec2 nearMax) {
  Vec3 axis = GraphicsSettings::transparencySortAxis();
  if (!orderValid_ || setVersion_ != Renderer2D::SetVersion() ||
      sortMode_ != static_cast<int>(GraphicsSettings::transparencySortMode()) || axis.x != sortAxis_.x ||
      axis.y != sortAxis_.y || axis.z != sortAxis_.z)
    return RebuildOrder(world);
  for (const GroupEntry& g : groups_)
    if (g.group->sortingOrder != g.order || g.group->sortingLayerName != g.layerName ||
        GraphicsSettings::SortDepth(g.group->object().position()) != g.depth)
      return RebuildOrder(world);
  Box nearBox{nearMin.x, nearMin.y, nearMax.x, nearMax.y};
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    // Far from the view and unchanged for a while: only a move can bring it into view soon, so between
    // full checks (every few frames, spread over the entries) its transform is all that is looked at.
    unsigned long long tv = e.object->transformVersion();
    if (e.hasKey && e.hasBounds && e.stableFrames >= kStableFrames && tv == e.transform &&
        !nearBox.Overlaps({e.min.x, e.min.y, e.max.x, e.max.y}) && (frame_ + i) % kFarCheckEvery != 0) {
      ++e.stableFrames;
      ++e.quietFrames;
      continue;
    }
    bool transformed = tv != e.transform;
    e.transform = tv;
    Renderer2D* r = e.renderer;
    if (r->sortingOrder != e.order || r->object().parent() != e.parent || r->sortingLayerName != e.layerName)
      return RebuildOrder(world);
    uint64_t key = 0;
    Vec2 at;
    bool has = r->LookKey(key, at);
    bool moved = at.x != e.at.x || at.y != e.at.y;
    if (moved) {
      e.lastStep = at - e.at;
      e.movedFrame = frame_;
      e.at = at;
    }
    if (has && e.hasKey && key == e.key) {
      ++e.stableFrames;
      e.quietFrames = moved ? 0 : e.quietFrames + 1;
      if (transformed) {
        e.hasBounds = r->WorldBounds(e.min, e.max);
        if (GraphicsSettings::SortDepth(r->SortPosition()) != e.depth) return RebuildOrder(world);
      }
      continue;
    }
    e.restless = e.restless || e.hasKey;
    e.hasKey = has;
    e.key = key;
    e.stableFrames = 0;
    e.quietFrames = 0;
    e.hasBounds = r->WorldBounds(e.min, e.max);
    if (GraphicsSettings::SortDepth(r->SortPosition()) != e.depth) return RebuildOrder(world);
  }
}

// ---- layers ----

bool RenderSystem::Still(const Entry& e) {
  return e.hasKey && e.hasBounds && e.stableFrames >= (e.restless ? kRestlessFrames : kStableFrames);
}

void RenderSystem::PlanRuns(Vec2 viewMin, Vec2 viewMax) {
  runs_.clear();
  Box view{viewMin.x, viewMin.y, viewMax.x, viewMax.y};
  auto visible = [&](const Entry& e) { return !e.hasBounds || view.Overlaps({e.min.x, e.min.y, e.max.x, e.max.y}); };
  auto still = [&](const Entry& e) { return cacheLayers && Still(e); };
  bool open = false;
  int members = 0;
  Run cur;
  auto close = [&](std::size_t end) {
    if (!open) return;
    cur.end = end;
    // Whether a picture pays is decided with what is near the view (a single wall may cover it all).
    cur.cached = members > 0;
    runs_.push_back(cur);
    open = false;
  };
  int culled = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    bool vis = visible(e);
    culled += !vis;
    if (still(e)) {
      if (open && !SameMotion(e, entries_[cur.begin])) close(i);
      if (!open) {
        open = true;
        members = 0;
        cur = Run{i, i, false, -1};
      }
      ++members;
      continue;
    }
    if (!vis) continue;  // out of view and changing: it cannot be in any picture, so it splits nothing
    close(i);
    runs_.push_back({i, i + 1, false, -1});
  }
  close(entries_.size());
  cacheStats_.culled = culled;

}

bool RenderSystem::LayerValid(const Layer& l, const Affine2& view, Vec2, Vec2, uint32_t bg) const {
  if (!l.texture || !SameLinear(l.linear, view)) return false;
  if (l.opaque && l.background != bg) return false;
  Vec2 o = view.Apply(l.origin + l.shift);
  Box content{o.x + l.contentMin.x, o.y + l.contentMin.y, o.x + l.contentMax.x, o.y + l.contentMax.y};
  Box shown{std::max(content.x0, 0.f), std::max(content.y0, 0.f), std::min(content.x1, float(width_)),
            std::min(content.y1, float(height_))};
  if (shown.x0 >= shown.x1 || shown.y0 >= shown.y1) return true;
  // Half a pixel of slack: the picture is placed on whole pixels.
  return shown.x0 >= o.x - 0.5f && shown.y0 >= o.y - 0.5f && shown.x1 <= o.x + l.w + 0.5f &&
         shown.y1 <= o.y + l.h + 0.5f;
}

void RenderSystem::RenderLayer(Layer& l, const Run& run, const Affine2& view, Vec2, Vec2, uint32_t bg) {
  // Content in screen pixels now; the picture covers as much of it around the view as its size allows.
  bool any = false;
  Box content{};
  for (std::size_t i = run.begin; i < run.end; ++i) {
    const Entry& e = entries_[i];
    if (!Still(e)) continue;
    Box b = PixelBox(view, e.min, e.max);
    if (!any) content = b;
    content = {std::min(content.x0, b.x0), std::min(content.y0, b.y0), std::max(content.x1, b.x1),
               std::max(content.y1, b.y1)};
    any = true;
  }
  Box reach = LayerReach(width_, height_);
  Box region{std::max(content.x0, reach.x0), std::max(content.y0, reach.y0), std::min(content.x1, reach.x1),
             std::min(content.y1, reach.y1)};
  int x0 = static_cast<int>(std::floor(region.x0)), y0 = static_cast<int>(std::floor(region.y0));
  int w = std::max(1, static_cast<int>(std::ceil(region.x1)) - x0), h = std::max(1, static_cast<int>(std::ceil(region.y1)) - y0);
  if (!any) w = h = 1;

  if (l.texture) SDL_DestroyTexture(l.texture);
  l.texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!l.texture) return;
  l.w = w;
  l.h = h;
  l.linear = view;
  l.origin = view.Inverse().Apply({static_cast<float>(x0), static_cast<float>(y0)});
  l.contentMin = {content.x0 - x0, content.y0 - y0};
  l.contentMax = {content.x1 - x0, content.y1 - y0};
  l.background = bg;
  l.shift = {};
  l.at.clear();
  for (std::size_t i = run.begin; i < run.end; ++i)
    if (Still(entries_[i]))
      l.at.push_back(entries_[i].at);

  SDL_Texture* before = SDL_GetRenderTarget(target_);
  SDL_SetRenderTarget(target_, l.texture);
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  if (l.opaque) SDL_SetRenderDrawColor(target_, bg >> 24, (bg >> 16) & 255, (bg >> 8) & 255, 255);
  else SDL_SetRenderDrawColor(target_, 0, 0, 0, 0);
  SDL_RenderFillRect(target_, nullptr);
  {
    // As triangles, like drawing each frame anew would: SDL's software renderer puts every corner on a
    // whole pixel, so a shape image made at another sub-pixel position can land a pixel apart.
    bool shapes = resources_.shapes().enabled;
    resources_.shapes().enabled = false;
    Painter lp(target_, &resources_);
    lp.SetTransform(Affine2::Translate({static_cast<float>(-x0), static_cast<float>(-y0)}) * view);
    Box pic{region.x0, region.y0, region.x1, region.y1};
    for (std::size_t i = run.begin; i < run.end; ++i) {
      const Entry& e = entries_[i];
      if (!Still(e)) continue;
      if (!PixelBox(view, e.min, e.max).Overlaps(pic)) continue;
      e.renderer->Draw(lp);
    }
    lp.Flush();
    resources_.shapes().enabled = shapes;
  }
  l.spans.clear();
  if (l.opaque) {
    SDL_SetRenderTarget(target_, before);
    SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_NONE);
    l.spans.push_back({0, 0, w, h, true});
  } else {
    // What blending left over transparent black is premultiplied; the copy onto the frame blends it as
    // straight alpha, so it is converted once here.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool read = s && SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    SDL_SetRenderTarget(target_, before);
    SDL_DestroyTexture(l.texture);
    l.texture = nullptr;
    if (read) {
      UnpremultiplyArgb(s);
      FindSpans(s, l.spans);
      l.texture = SDL_CreateTextureFromSurface(target_, s);
      if (l.texture) SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
    }
    if (s) SDL_FreeSurface(s);
  }
  ++cacheStats_.layerRenders;
}

bool RenderSystem::FollowMembers(Layer& l, const Run& run, const Affine2& view) const {
  // Every member must have moved by the same step since the picture was drawn (a quarter pixel of slack).
  std::size_t k = 0;
  Vec2 shift;
  for (std::size_t i = run.begin; i < run.end; ++i) {
    const Entry& e = entries_[i];
    if (!Still(e)) continue;
    if (k >= l.at.size()) return false;
    Vec2 d = e.at - l.at[k++];
    if (k == 1) {
      shift = d;
      continue;
    }
    Vec2 off = d - shift;
    Vec2 px{view.a * off.x + view.c * off.y, view.b * off.x + view.d * off.y};
    if (std::fabs(px.x) > 0.25f || std::fabs(px.y) > 0.25f) return false;
  }
  if (k != l.at.size()) return false;
  l.shift = shift;
  return true;
}

void RenderSystem::FindSpans(SDL_Surface* s, std::vector<Layer::Span>& out) {
  constexpr int kTile = 32;
  for (int ty = 0; ty < s->h; ty += kTile) {
    int th = std::min(kTile, s->h - ty);
    int runStart = -1;
    int runKind = 0;
    auto flush = [&](int endX) {
      if (runStart >= 0 && runKind > 0) out.push_back({runStart, ty, endX - runStart, th, runKind == 2});
      runStart = -1;
    };
    for (int tx = 0; tx < s->w; tx += kTile) {
      int tw = std::min(kTile, s->w - tx);
      uint32_t all = 0xffffffffu, any = 0;
      for (int y = ty; y < ty + th; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = tx; x < tx + tw; ++x) {
          all &= row[x];
          any |= row[x];
        }
      }
      int kind = (any >> 24) == 0 ? 0 : ((all >> 24) == 255 ? 2 : 1);
      if (kind != runKind || runStart < 0) {
        flush(tx);
        runStart = tx;
        runKind = kind;
      }
    }
    flush(s->w);
  }
}

// ---- the frame ----

void RenderSystem::DrawFrame(World& world) {
  if (!target_ || width_ <= 0 || height_ <= 0) return;
  ++frame_;
  if (layersLoadedFor_ != &world.content()) {
    layersLoadedFor_ = &world.content();
    SortingLayers::LoadFromContent(world.content());
    orderValid_ = false;
  }
  resources_.SetContentDir(world.content().dir());
  resources_.shapes().enabled = cacheShapes;
  Camera::SetScreenSize(width_, height_);
  Camera* cam = Camera::Main();
  Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
  uint32_t bgKey = static_cast<uint32_t>(Byte(bg.r)) << 24 | static_cast<uint32_t>(Byte(bg.g)) << 16 |
                   static_cast<uint32_t>(Byte(bg.b)) << 8 | 255u;

  Affine2 view;
  Vec2 viewMin, viewMax;
  if (cam) {
    view = ViewTransform(*cam, width_, height_);
    // The view moves by whole pixels, so cached pictures land exactly where drawing anew would put
    // their pixels (the camera is at most half a pixel off, the same for everything).
    view.e = std::round(view.e);
    view.f = std::round(view.f);
    Box b = PixelBox(view.Inverse(), {0, 0}, {static_cast<float>(width_), static_cast<float>(height_)});
    viewMin = {b.x0, b.y0};
    viewMax = {b.x1, b.y1};
  }
  // "Near": what a picture around the view may cover (one view size on every side, and more).
  Vec2 span = (viewMax - viewMin) * 1.5f;
  RefreshOrder(world, viewMin - span, viewMax + span);
  // The order itself changes only when rebuilt; copying it every frame was a pass over every renderer.
  if (drawListStale_ || lastDrawList_.size() != entries_.size()) {
    lastDrawList_.clear();
    for (const Entry& e : entries_) lastDrawList_.push_back(e.renderer);
    drawListStale_ = false;
  }
  cacheStats_.layers = cacheStats_.cached = cacheStats_.direct = 0;

  if (cam) {
    PlanRuns(viewMin, viewMax);
    bool zoomSteady = SameLinear(view, lastLinear_);
    // The most a picture around the view can cover, in world units.
    Box reachPx = LayerReach(width_, height_);
    Box reachW = PixelBox(view.Inverse(), {reachPx.x0, reachPx.y0}, {reachPx.x1, reachPx.y1});
    Box reach{reachW.x0, reachW.y0, reachW.x1, reachW.y1};
    const float viewArea = (viewMax.x - viewMin.x) * (viewMax.y - viewMin.y);
    lastLinear_ = view;
    // Pictures are matched to runs by their members, so a run that appears or goes away elsewhere in
    // the order leaves the others' pictures alone.
    std::vector<Layer>& pool = spareLayers_;
    pool.clear();
    for (Layer& l : layers_) pool.push_back(std::move(l));
    layers_.clear();
    for (std::size_t ri = 0; ri < runs_.size(); ++ri) {
      Run& run = runs_[ri];
      if (!run.cached) continue;
      uint64_t members = 0;
      int near = 0;
      float nearArea = 0;
      for (std::size_t i = run.begin; i < run.end; ++i) {
        const Entry& e = entries_[i];
        if (Still(e)) {
          members = Mix(Mix(members, e.serial), e.key);
          if (reach.Overlaps({e.min.x, e.min.y, e.max.x, e.max.y})) {
            ++near;
            nearArea += (e.max.x - e.min.x) * (e.max.y - e.min.y);
          }
        }
      }
      // Only what is near the view can be in its picture, however many more of the run are far away
      // (those are culled either way): a picture pays for many renderers, or for a few that cover a lot.
      if (near == 0 || (near < kMinLayerMembers && nearArea < viewArea * kMinLayerCover)) {
        run.cached = false;
        continue;
      }
      bool opaque = ri == 0;  // nothing under it but the background
      auto match = std::find_if(pool.begin(), pool.end(),
                                [&](const Layer& l) { return l.texture && l.members == members && l.opaque == opaque; });
      Layer l;
      if (match != pool.end()) {
        l = std::move(*match);
        pool.erase(match);
      }
      bool followed = l.members == members && FollowMembers(l, run, view);
      if (!followed || !LayerValid(l, view, viewMin, viewMax, bgKey)) {
        // While the zoom changes a picture would be out of date at once: draw one by one instead.
        if (!zoomSteady) {
          if (l.texture) pool.push_back(std::move(l));
          run.cached = false;
          continue;
        }
        l.members = members;
        l.opaque = opaque;
        RenderLayer(l, run, view, viewMin, viewMax, bgKey);
        if (!l.texture) {
          run.cached = false;
          continue;
        }
      }
      l.usedFrame = frame_;
      run.layer = static_cast<int>(layers_.size());
      layers_.push_back(std::move(l));
    }
    // Pictures not used this frame are kept a little while (a run that splits for a moment comes back).
    // The most recently used first, so the cap gives back the oldest.
    std::sort(pool.begin(), pool.end(), [](const Layer& a, const Layer& b) { return a.usedFrame > b.usedFrame; });
    std::size_t kept = 0;
    for (Layer& l : pool)
      if (l.texture && frame_ - l.usedFrame <= kKeepLayerFrames && kept < kMaxSpareLayers) {
        layers_.push_back(std::move(l));
        ++kept;
      }
    pool.clear();
  }

  // An opaque bottom picture over the whole screen paints every pixel: no need to clear first.
  bool covered = false;
  if (cam && !runs_.empty() && runs_[0].cached) {
    const Layer& l = layers_[runs_[0].layer];
    Vec2 o = view.Apply(l.origin + l.shift);
    int ox = static_cast<int>(std::lround(o.x)), oy = static_cast<int>(std::lround(o.y));
    covered = l.opaque && ox <= 0 && oy <= 0 && ox + l.w >= width_ && oy + l.h >= height_;
  }
  if (!covered) {
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_Rect all{0, 0, width_, height_};
    SDL_RenderFillRect(target_, &all);
  }
  Painter& p = *painter_;
  p.ResetStats();
  p.SetTransform(Affine2{});
  if (cam) {
    p.SetTransform(view);
    Box viewBox{viewMin.x, viewMin.y, viewMax.x, viewMax.y};
    for (const Run& run : runs_) {
      if (run.cached) {
        const Layer& l = layers_[run.layer];
        Vec2 o = view.Apply(l.origin + l.shift);
        int ox = static_cast<int>(std::lround(o.x)), oy = static_cast<int>(std::lround(o.y));
        for (const Layer::Span& sp : l.spans) {
          if (ox + sp.x >= width_ || oy + sp.y >= height_ || ox + sp.x + sp.w <= 0 || oy + sp.y + sp.h <= 0) continue;
          SDL_SetTextureBlendMode(l.texture, sp.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
          p.BlitPart(l.texture, {sp.x, sp.y, sp.w, sp.h}, ox + sp.x, oy + sp.y);
        }
        ++cacheStats_.layers;
        cacheStats_.cached += static_cast<int>(run.end - run.begin);
        continue;
      }
      for (std::size_t i = run.begin; i < run.end; ++i) {
        const Entry& e = entries_[i];
        if (e.hasBounds && !viewBox.Overlaps({e.min.x, e.min.y, e.max.x, e.max.y})) continue;
        // A renderer that changed in the last frames either keeps changing (its shapes would be new each
        // frame) or is about to join a picture: shape images would be made for nothing.
        resources_.shapes().enabled = cacheShapes && !(e.hasKey && e.quietFrames < kStableFrames);
        e.renderer->Draw(p);
        ++cacheStats_.direct;
      }
    }
    resources_.shapes().enabled = cacheShapes;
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
