#pragma once
// The input facility: device events (from SDL, scripts or tests) are queued, then applied at the next
// BeginFrame to the device controls, and every enabled input action sees each event once, in arrival order.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/system.h"
#include "engine/input/input_devices.h"

namespace eng {

enum class PointerSource { Touch, Mouse };

// A pointer event as the UI interceptor and observers see it; mouse events use id 0 and the left button.
struct PointerEvent {
  enum Phase { Down, Move, Up, Cancel } phase = Move;
  PointerSource source = PointerSource::Mouse;
  long long id = 0;
  Vec2 screen;
};

// A key or gamepad button as observers see it.
struct ButtonEvent {
  enum Device { Keyboard, Gamepad } device = Keyboard;
  std::string name;
  bool down = false;
};

class InputAction;

class InputSystem : public EngineSystem {
 public:
  InputSystem();
  ~InputSystem() override;
  int Order() const override { return -100; }
  void BeginFrame(World&) override;

  // Screen pixels in the game area (origin top left), from SDL or from scripts; queued and applied at the
  // next BeginFrame.
  void TouchDown(long long fingerId, Vec2 screen);
  void TouchMove(long long fingerId, Vec2 screen);
  void TouchUp(long long fingerId, Vec2 screen);
  void TouchCancel(long long fingerId);
  void MouseMove(Vec2 screen);
  void MouseButton(int button /*1 left, 2 middle, 3 right*/, bool down, Vec2 screen);
  // Key names: "Enter" (or SDL's "Return"), "Space", "Escape", letters, ...
  void Key(const std::string& name, bool down);
  // "South", "East", "West", "North", "Start", "Back", "LeftShoulder", "RightShoulder", "DPadUp", ...
  void GamepadButton(const std::string& name, bool down);
  // Applies everything queued now, outside a frame (tests and tools).
  void Flush();

  // The UI sees every pointer event first. Returning true for a Down claims that press: it and its
  // moves and release (until Up or Cancel) do not reach the devices or the action maps. The return value
  // of other phases is ignored.
  void SetPointerInterceptor(std::function<bool(const PointerEvent&)> f) { interceptor_ = std::move(f); }
  // Observers see every device event as it is applied (claimed ones too).
  Signal<const PointerEvent&> onPointerEvent;
  Signal<const ButtonEvent&> onButtonEvent;

  InputDevices& devices() { return devices_; }
  const InputDevices& devices() const { return devices_; }
  // Screen position of the pointer that moved last (touch or mouse).
  Vec2 pointerPosition() const;
  std::size_t pendingEvents() const { return queue_.size(); }

  // Used by InputAction: enabled actions register so that they see device changes.
  void Register(InputAction* a);
  void Unregister(InputAction* a);
  // The system of the current world, or nullptr.
  static InputSystem* Current();

 private:
  struct Queued {
    enum Kind { Touch, MouseMoveK, MouseButtonK, KeyK, PadK } kind;
    PointerEvent::Phase phase = PointerEvent::Move;
    long long id = 0;
    int button = 0;
    bool down = false;
    Vec2 screen;
    std::string name;
  };
  void Push(Queued q);
  void Apply(const Queued& q);
  bool Intercept(const PointerEvent& e, long long claimKey);
  void Dispatch(const std::vector<InputControl*>& changed);
  void RunInitialChecks();

  InputDevices devices_;
  std::deque<Queued> queue_;
  std::function<bool(const PointerEvent&)> interceptor_;
  std::vector<long long> claimed_;  // pointer keys whose press the UI took
  std::vector<InputAction*> actions_;
  std::vector<InputAction*> pendingInitial_;
};

}  // namespace eng
