#pragma once
// Pointer handling for the interface: hit-tests controls topmost first, claims presses that land on
// them (so they never reach the game world), and drives hover, pressed looks and clicks.
#include <map>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/system.h"

namespace eng {

class Graphic;
class Selectable;
class InputSystem;
struct PointerEvent;

class UiEventSystem : public EngineSystem {
 public:
  explicit UiEventSystem(World& world) : world_(world) {}
  ~UiEventSystem() override;
  // Before the input system applies its queue, so the hook is in place for the first frame.
  int Order() const override { return -200; }
  void BeginFrame(World&) override;

  // Registers as the input system's pointer interceptor.
  void Connect(InputSystem* input);

  // Screen pixels in the game area. Down returns true when the press is the interface's.
  bool PointerDown(Vec2 screen, long long pointerId = 0);
  void PointerMove(Vec2 screen, long long pointerId = 0);
  void PointerUp(Vec2 screen, long long pointerId = 0);
  void PointerCancel(long long pointerId = 0);
  bool Handle(const PointerEvent& e);

  // The selected control: the last one pressed, or one chosen by a menu; Enter (or a pad's South
  // button) clicks it.
  Selectable* currentSelected() const { return selected_.get(); }
  void SetSelected(Selectable* s) { selected_ = s; }
  void SubmitSelected();

  // The topmost graphic that catches pointers at a screen point, or nullptr.
  Graphic* RaycastGraphic(Vec2 screen) const;
  // The control that point would press (the hit graphic's nearest control), or nullptr.
  Selectable* RaycastControl(Vec2 screen) const;
  bool IsPointerOverControl(Vec2 screen) const { return RaycastControl(screen) != nullptr; }

 private:
  World& world_;
  InputSystem* input_ = nullptr;
  std::map<long long, Ref<Selectable>> pressed_;  // by pointer
  Ref<Selectable> hovered_;                       // mouse hover
  Ref<Selectable> selected_;
  Connection buttons_;
};

}  // namespace eng
