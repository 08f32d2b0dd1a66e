#pragma once
// The one place where the engine facilities are installed into a world and reached by the app.
#include <memory>

#include "engine/core/math.h"
#include "engine/platform/app_options.h"
#include "engine/platform/input_sink.h"

struct SDL_Renderer;

namespace eng {

class World;
class Object;

class EngineSystems {
 public:
  // Adds every facility to the world (physics, input, render, audio, tasks, tweens, animation,
  // camera, timeline), set up for a headless or a windowed run.
  static std::unique_ptr<EngineSystems> Install(World& world, const AppOptions& options);
  virtual ~EngineSystems() = default;

  // Device-level input: what scripts inject and what the window's events become.
  virtual InputSink& input() = 0;
  // The frame target, its size in pixels, and drawing one frame into it.
  virtual void SetRenderTarget(SDL_Renderer* renderer, int w, int h) = 0;
  virtual void Render(World& world) = 0;
  // True once the render system draws inside every frame of the loop (it has its target).
  virtual bool drawsEveryFrame() const = 0;
  // Off: the loop's frames leave the picture alone (catch-up frames a window never shows).
  virtual void SetDrawInLoop(bool on) = 0;
  virtual void SetDebugDraw(bool on) = 0;
  virtual bool debugDraw() const = 0;
  // Centre of the object's collider bounds in world units; false when it has no collider.
  virtual bool ColliderCentre(Object& o, Vec2& centre) = 0;
  // Pauses or resumes audio output (minimised window).
  virtual void SetAudioPaused(bool paused) = 0;
};

}  // namespace eng
