#pragma once
// Draws the interface canvases over the world, into the render system's target.
#include "engine/core/system.h"

namespace eng {

class UiRenderSystem : public EngineSystem {
 public:
  // After the world's render system.
  int Order() const override { return 100; }
  void Render(World& world) override;
  // Draws the interface now (outside the loop too, e.g. for a screenshot).
  void Draw(World& world);
  // Refreshes the controls' looks (also without a target, so state is right in headless runs).
  void LateUpdate(World& world) override;
};

// Adds the interface's drawing and pointer systems to a world and hooks them to its input system.
void AddUiSystems(World& world);

}  // namespace eng
