#pragma once
// Draws every enabled renderer of the loaded scenes through the main camera into an SDL renderer.
// Without a target it does nothing, so tests and headless runs pay nothing for it.
//
// Work is not redone from frame to frame: the draw order is kept until a renderer, sorting group,
// layer, order or sort depth changes; renderers outside the camera's view are skipped; long runs of
// renderers that have not changed for a few frames are drawn once into a picture covering more than
// the screen, which is copied while the camera moves over it and redrawn when a member changes or
// the zoom does.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/render/affine.h"
#include "engine/render/painter.h"
#include "engine/render/render_resources.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class Camera;
class Object;
class Renderer2D;
class SortingGroup;

struct RenderCacheStats {
  long long orderBuilds = 0;   // times the draw order was rebuilt
  long long layerRenders = 0;  // times a cached layer was drawn into its picture
  int layers = 0;              // cached layers copied in the last frame
  int cached = 0;              // renderers inside them
  int culled = 0;              // renderers skipped in the last frame as outside the view
  int direct = 0;              // renderers drawn one by one in the last frame
};

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;
  int Order() const override { return 0; }

  // The renderer and the size of the game area in pixels (also the camera's screen size).
  void SetTarget(SDL_Renderer* renderer, int width, int height);
  SDL_Renderer* target() const { return target_; }
  int width() const { return width_; }
  int height() const { return height_; }
  RenderResources& resources() { return resources_; }

  // When on, the debug overlay and every active object's name are drawn over the scene.
  bool debugDraw = false;
  // Called with a world-space painter while debugDraw is on (collider outlines from physics).
  std::function<void(Painter&)> debugOverlay;
  // Off: every renderer is drawn one by one each frame (the reference picture in tests).
  bool cacheLayers = true;
  // Off: shapes are drawn as triangles every time, never from rasterised images or as plain fills.
  bool cacheShapes = true;
  // Off: the loop's render phase draws nothing (frames a window will never show); DrawFrame still does.
  bool drawInLoop = true;

  // What would be drawn now, back to front; needs no target.
  std::vector<Renderer2D*> BuildDrawList(World& world) const;
  const std::vector<Renderer2D*>& lastDrawList() const { return lastDrawList_; }
  const PainterStats& lastStats() const { return lastStats_; }
  const RenderCacheStats& cacheStats() const { return cacheStats_; }

  // The world-to-pixels transform of a camera over a w x h area.
  static Affine2 ViewTransform(const Camera& camera, int w, int h);

  void Render(World& world) override;
  // Draws the world now (outside the loop too, e.g. for a screenshot).
  void DrawFrame(World& world);
  void EndFrame(World&) override { resources_.EndFrame(); }
  void OnBehaviourDestroyed(Behaviour&) override { lastDrawList_.clear(); }

 private:
  struct Entry {
    // What the look at a far, unchanged renderer reads each frame comes first: one cache line.
    const Object* object = nullptr;
    unsigned long long transform = 0;  // the object's transform version at the last look
    Vec2 min, max;
    int stableFrames = 0;  // frames its look (all but its position) has not changed
    int quietFrames = 0;   // frames it has neither changed nor moved
    bool hasKey = false;
    bool hasBounds = false;
    bool restless = false;  // changed since it was first seen: it must stay unchanged longer to be still
    uint64_t key = 0;
    Renderer2D* renderer = nullptr;
    unsigned long long serial = 0;  // the renderer's, so a new one at a freed address is not taken for it
    const Object* parent = nullptr;
    int order = 0;
    float depth = 0;
    std::string layerName;
    // Where it is, and its last move: renderers that moved together in the same frame by the same
    // step (a parallax layer's children) share one picture, which follows them.
    Vec2 at;
    Vec2 lastStep;
    long long movedFrame = 0;
  };
  struct GroupEntry {
    SortingGroup* group = nullptr;
    std::string layerName;
    int order = 0;
    float depth = 0;
  };
  struct Layer {
    uint64_t members = 0;       // digest of the members and their keys
    Affine2 linear;              // the view's rotation and zoom it was drawn at
    Vec2 origin;                 // world point at the picture's top-left pixel
    Vec2 shift;                  // how far its members have moved since it was drawn
    std::vector<Vec2> at;        // where its members were then
    Vec2 min, max;               // world area it covers
    Vec2 contentMin, contentMax;  // union of its members' boxes
    uint32_t background = 0;     // opaque layers hold the background colour
    bool opaque = false;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long long usedFrame = 0;
    // Parts of the picture worth copying: fully transparent tiles are skipped, opaque ones copied
    // without blending (rows of equal tiles merged).
    struct Span {
      int x, y, w, h;
      bool opaque;
    };
    std::vector<Span> spans;

    Layer() = default;
    ~Layer();
    Layer(Layer&& o) noexcept { *this = std::move(o); }
    Layer& operator=(Layer&& o) noexcept;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
  };
  struct Run {
    std::size_t begin = 0, end = 0;  // entries [begin, end) in draw order
    bool cached = false;
    int layer = -1;
  };

  static bool Still(const Entry& e);
  void RefreshOrder(World& world, Vec2 nearMin, Vec2 nearMax);
  void RebuildOrder(World& world);
  void PlanRuns(Vec2 viewMin, Vec2 viewMax);
  bool LayerValid(const Layer& l, const Affine2& view, Vec2 viewMin, Vec2 viewMax, uint32_t bg) const;
  bool FollowMembers(Layer& l, const Run& run, const Affine2& view) const;
  void RenderLayer(Layer& l, const Run& run, const Affine2& view, Vec2 viewMin, Vec2 viewMax, uint32_t bg);
  void DropLayers();
  static void FindSpans(SDL_Surface* s, std::vector<Layer::Span>& out);
  void DrawObjectNames(World& world, Painter& p);

  SDL_Renderer* target_ = nullptr;
  int width_ = 0, height_ = 0;
  RenderResources resources_;
  std::unique_ptr<Painter> painter_;
  std::vector<Renderer2D*> lastDrawList_;
  bool drawListStale_ = true;  // the order was rebuilt since lastDrawList_ was made
  PainterStats lastStats_;
  RenderCacheStats cacheStats_;
  const void* layersLoadedFor_ = nullptr;

  std::vector<Entry> entries_;
  std::vector<GroupEntry> groups_;
  unsigned long long setVersion_ = 0;
  bool orderValid_ = false;
  int sortMode_ = -1;
  Vec3 sortAxis_;
  std::vector<Run> runs_;
  std::vector<Layer> layers_;
  std::vector<Layer> spareLayers_;
  Affine2 lastLinear_;
  long long frame_ = 0;
};

}  // namespace eng
