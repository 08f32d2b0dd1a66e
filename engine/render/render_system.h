#pragma once
// Draws every enabled renderer of the loaded scenes through the main camera into an SDL renderer.
// Without a target it does nothing, so tests and headless runs pay nothing for it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/render/affine.h"
#include "engine/render/painter.h"
#include "engine/render/render_resources.h"

struct SDL_Renderer;

namespace eng {

class Camera;
class Renderer2D;

class RenderSystem : public EngineSystem {
 public:
  RenderSystem() = default;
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

  // What would be drawn now, back to front; needs no target.
  std::vector<Renderer2D*> BuildDrawList(World& world) const;
  const std::vector<Renderer2D*>& lastDrawList() const { return lastDrawList_; }
  const PainterStats& lastStats() const { return lastStats_; }

  // The world-to-pixels transform of a camera over a w x h area.
  static Affine2 ViewTransform(const Camera& camera, int w, int h);

  void Render(World& world) override;
  // Draws the world now (outside the loop too, e.g. for a screenshot).
  void DrawFrame(World& world);
  void EndFrame(World&) override { resources_.EndFrame(); }
  void OnBehaviourDestroyed(Behaviour&) override { lastDrawList_.clear(); }

 private:
  void DrawObjectNames(World& world, Painter& p);

  SDL_Renderer* target_ = nullptr;
  int width_ = 0, height_ = 0;
  RenderResources resources_;
  std::vector<Renderer2D*> lastDrawList_;
  PainterStats lastStats_;
  const void* layersLoadedFor_ = nullptr;
};

}  // namespace eng
