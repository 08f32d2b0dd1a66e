// Installs the engine facilities into a world: the one place where the app learns about each of them.
#include "engine/platform/engine_systems.h"
#include "engine/platform/input_system_sink.h"

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_debug_draw.h"
#include "engine/physics/physics_system.h"
#include "engine/render/painter.h"
#include "engine/render/palette.h"
#include "engine/render/render_system.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_render_system.h"

namespace eng {
namespace {

// Physics shapes drawn over the scene in the debug view.
void DrawPhysicsOverlay(World& world, Painter& p) {
  const float px = p.PixelSize();
  PhysicsDebugSink sink;
  sink.line = [&](Vec2 a, Vec2 b, Color c) { p.Line(a, b, 1.5f * px, c); };
  sink.circle = [&](Vec2 c, float r, Color col) { p.CircleOutline(c, r, 1.5f * px, col); };
  sink.polygon = [&](const std::vector<Vec2>& pts, Color c) { p.Polyline(pts, 1.5f * px, c, true); };
  sink.point = [&](Vec2 at, Color c) { p.Circle(at, 3 * px, ShapeStyle(c)); };
  DrawPhysicsDebug(world, sink);
}

class Installed : public EngineSystems {
 public:
  Installed(World& world, const AppOptions& options)
      : headless_(options.headless), drawAlways_(options.render) {
    input_ = world.AddSystem<InputSystem>();
    inputSink_ = std::make_unique<InputSystemSink>(input_);
    PhysicsSystem::Ensure(world);
    render_ = world.AddSystem<RenderSystem>();
    World* w = &world;
    render_->debugOverlay = [w](Painter& p) { DrawPhysicsOverlay(*w, p); };
    // Headless frames are drawn only for a picture (a screenshot), unless --render asks for all.
    render_->drawInLoop = !headless_ || drawAlways_;
    AddUiSystems(world);  // after the input system, which the UI's pointer handling hooks into
    // Headless runs are silent and their mix advances with the frames, so they repeat exactly.
    world.AddSystem<AudioSystem>(options.headless ? AudioOutput::Offline : AudioOutput::Auto);
    // A player's window must not wait on the disk; headless runs repeat exactly instead.
    tasks::Install(world).deterministicJobs = options.headless;
    tween::Install(world);
    // Animation, camera rigs and the timeline are behaviours on scene objects: nothing to install.
  }

  InputSink& input() override { return *inputSink_; }

  void SetRenderTarget(SDL_Renderer* renderer, int w, int h) override {
    renderer_ = renderer;
    w_ = w;
    h_ = h;
    // Headless runs hand the target over only when a picture is first needed.
    if (!headless_ || targetGiven_ || drawAlways_) GiveTarget();
  }

  void Render(World& world) override {
    if (!targetGiven_) GiveTarget();
    render_->DrawFrame(world);
    if (auto* ui = world.GetSystem<UiRenderSystem>()) ui->Draw(world);
  }
  bool drawsEveryFrame() const override { return targetGiven_ && render_->drawInLoop; }

  void SetDrawInLoop(bool on) override { render_->drawInLoop = on; }
  void SetDebugDraw(bool on) override { render_->debugDraw = on; }
  bool debugDraw() const override { return render_->debugDraw; }

  bool ColliderCentre(Object& o, Vec2& centre) override {
    // The first enabled collider on the object, else one on its children.
    for (Collider2D* c : o.GetBehavioursInChildren<Collider2D>())
      if (c->enabled()) {
        centre = c->bounds().center();
        return true;
      }
    return false;
  }

  // The audio facility has no pause yet; while minimised no game time passes, so nothing new starts.
  void SetAudioPaused(bool) override {}

 private:
  void GiveTarget() {
    render_->SetTarget(renderer_, w_, h_);
    targetGiven_ = renderer_ != nullptr;
  }

  bool headless_;
  InputSystem* input_ = nullptr;
  RenderSystem* render_ = nullptr;
  std::unique_ptr<InputSink> inputSink_;
  SDL_Renderer* renderer_ = nullptr;
  int w_ = 0, h_ = 0;
  bool targetGiven_ = false;
  bool drawAlways_ = false;  // --render
};

}  // namespace

std::unique_ptr<EngineSystems> EngineSystems::Install(World& world, const AppOptions& options) {
  return std::make_unique<Installed>(world, options);
}

}  // namespace eng
