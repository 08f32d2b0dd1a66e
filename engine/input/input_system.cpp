/*
 * Turns queued device events into control changes and hands these to the registered actions. The
 * public event calls only append to queue_; BeginFrame resets the deltas, then Flush runs pending
 * initial checks and applies the events one by one. Apply offers touches, mouse moves and the left
 * button to Intercept; what is not claimed goes to devices_, and Dispatch passes the controls it
 * changed on to the actions. Callbacks may register, unregister or queue while this runs, so
 * Dispatch and RunInitialChecks walk a copy and recheck membership.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <climits>

#include "engine/core/world.h"
#include "engine/input/input_action.h"

namespace eng {
namespace {
// Claims of fingers and mouse share claimed_. The mouse's event id is 0, which a finger may have
// too, so its claims need a key of their own.
constexpr long long kMouseClaim = LLONG_MIN;  // the claim key of the left mouse button
}

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
  for (InputAction* a : actions_) a->Detach();
}

InputSystem* InputSystem::Current() {
  World* w = World::Current();
  return w ? w->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::Push(Queued q) { queue_.push_back(std::move(q)); }

void InputSystem::TouchDown(long long id, Vec2 p) { Push({Queued::Touch, PointerEvent::Down, id, 0, true, p, {}}); }
void InputSystem::TouchMove(long long id, Vec2 p) { Push({Queued::Touch, PointerEvent::Move, id, 0, true, p, {}}); }
void InputSystem::TouchUp(long long id, Vec2 p) { Push({Queued::Touch, PointerEvent::Up, id, 0, false, p, {}}); }
void InputSystem::TouchCancel(long long id) { Push({Queued::Touch, PointerEvent::Cancel, id, 0, false, {}, {}}); }
void InputSystem::MouseMove(Vec2 p) { Push({Queued::MouseMoveK, PointerEvent::Move, 0, 0, false, p, {}}); }
void InputSystem::MouseButton(int button, bool down, Vec2 p) {
  Push({Queued::MouseButtonK, down ? PointerEvent::Down : PointerEvent::Up, 0, button, down, p, {}});
}
void InputSystem::Key(const std::string& name, bool down) { Push({Queued::KeyK, PointerEvent::Move, 0, 0, down, {}, name}); }
void InputSystem::GamepadButton(const std::string& name, bool down) {
  Push({Queued::PadK, PointerEvent::Move, 0, 0, down, {}, name});
}

Vec2 InputSystem::pointerPosition() const { return devices_.pointerPosition(); }

void InputSystem::Register(InputAction* a) {
  if (std::find(actions_.begin(), actions_.end(), a) == actions_.end()) actions_.push_back(a);
  // The check is not run here but at the start of the next Flush, before any queued event is
  // applied.
  if (a->initialStateCheck) pendingInitial_.push_back(a);
}

void InputSystem::Unregister(InputAction* a) {
  std::erase(actions_, a);
  std::erase(pendingInitial_, a);
}

void InputSystem::BeginFrame(World&) {
  // Must come before Flush: the old deltas go to zero first, so the movement applied in this frame
  // stays readable until the next one.
  Dispatch(devices_.ResetDeltas());
  Flush();
}

void InputSystem::Flush() {
  RunInitialChecks();
  // Events queued by callbacks wait for the next frame, so one frame cannot loop forever.
  std::size_t n = queue_.size();
  // The empty test matters when a callback calls Flush itself: with three events queued, the inner
  // call made during the first drains the other two, and this loop must then stop.
  for (std::size_t i = 0; i < n && !queue_.empty(); ++i) {
    Queued q = std::move(queue_.front());
    queue_.pop_front();
    Apply(q);
  }
}

void InputSystem::RunInitialChecks() {
  // Taking the list leaves an empty one for actions registered during a check. Unregister cannot
  // reach this local copy, hence the lookup in actions_ before each call.
  auto pending = std::move(pendingInitial_);
  pendingInitial_.clear();
  World* w = World::Current();
  double t = w ? w->time.unscaledTime : 0;
  for (InputAction* a : pending)
    if (std::find(actions_.begin(), actions_.end(), a) != actions_.end()) a->RunInitialCheck(t);
}

bool InputSystem::Intercept(const PointerEvent& e, long long key) {
  onPointerEvent.Raise(e);
  auto claimed = std::find(claimed_.begin(), claimed_.end(), key);
  // A claimed press stays with the interceptor whatever it returns now; Up or Cancel is still
  // swallowed, and only then is the key freed.
  if (claimed != claimed_.end()) {
    if (interceptor_) interceptor_(e);
    if (e.phase == PointerEvent::Up || e.phase == PointerEvent::Cancel) claimed_.erase(claimed);
    return true;
  }
  bool take = interceptor_ && interceptor_(e);
  if (take && e.phase == PointerEvent::Down) {
    claimed_.push_back(key);
    return true;
  }
  return false;
}

void InputSystem::Apply(const Queued& q) {
  switch (q.kind) {
    case Queued::Touch: {
      // A cancel is queued without a position, so the finger's last known one is used, for
      // observers and for the release alike.
      Vec2 at = q.phase == PointerEvent::Cancel ? devices_.FingerPosition(q.id) : q.screen;
      PointerEvent e{q.phase, PointerSource::Touch, q.id, at};
      if (Intercept(e, q.id)) return;
      if (q.phase == PointerEvent::Down) Dispatch(devices_.TouchDown(q.id, q.screen));
      else if (q.phase == PointerEvent::Move) Dispatch(devices_.TouchMove(q.id, q.screen));
      else Dispatch(devices_.TouchUp(q.id, at));  // a cancel ends the touch where it was
      return;
    }
    case Queued::MouseMoveK: {
      PointerEvent e{PointerEvent::Move, PointerSource::Mouse, 0, q.screen};
      if (Intercept(e, kMouseClaim)) return;
      Dispatch(devices_.MouseMove(q.screen));
      return;
    }
    case Queued::MouseButtonK: {
      // Other buttons skip Intercept: they raise no pointer event and reach the devices even while
      // the left press is claimed.
      if (q.button == 1) {
        PointerEvent e{q.phase, PointerSource::Mouse, 0, q.screen};
        if (Intercept(e, kMouseClaim)) return;
      }
      Dispatch(devices_.MouseButton(q.button, q.down, q.screen));
      return;
    }
    case Queued::KeyK:
    case Queued::PadK: {
      ButtonEvent e{q.kind == Queued::KeyK ? ButtonEvent::Keyboard : ButtonEvent::Gamepad, q.name, q.down};
      onButtonEvent.Raise(e);
      Dispatch(q.kind == Queued::KeyK ? devices_.Key(q.name, q.down) : devices_.GamepadButton(q.name, q.down));
      return;
    }
  }
}

void InputSystem::Dispatch(const std::vector<InputControl*>& changed) {
  if (changed.empty()) return;
  World* w = World::Current();
  double t = w ? w->time.unscaledTime : 0;
  // Actions enabled by a callback start with the next event; disabled ones stop at once.
  auto snapshot = actions_;
  for (InputAction* a : snapshot)
    if (std::find(actions_.begin(), actions_.end(), a) != actions_.end()) a->OnControlsChanged(changed, t);
}

}  // namespace eng
