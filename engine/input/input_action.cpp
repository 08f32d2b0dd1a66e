/*
 * Turns changes of bound controls into started, performed and canceled signals. Enable resolves
 * the binding paths into controls_ and registers with the input system; OnControlsChanged then
 * picks the control to report, and Evaluate moves the action between waiting and in progress.
 * Reads by polling scan the same list. Handlers may disable the action from inside a signal, so
 * the event code tests enabled_ again before going on.
 */
#include "engine/input/input_action.h"

#include <algorithm>

#include "engine/input/input_action_map.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"

namespace eng {

template <> Vec2 CallbackContext::ReadValue<Vec2>() const { return value; }
// A vector counts by its length: (0.3, 0.3) gives about 0.42, short of the 0.5 for a button. Other
// values keep their sign.
template <> float CallbackContext::ReadValue<float>() const {
  return valueType == ControlType::Vector2 ? value.Length() : value.x;
}
bool CallbackContext::ReadValueAsButton() const { return ReadValue<float>() >= 0.5f; }

InputAction::InputAction(std::string name, InputActionType type) : name_(std::move(name)), type_(type) {}

InputAction::~InputAction() {
  if (system_) system_->Unregister(this);
}

void InputAction::Enable() {
  if (enabled_) return;
  InputSystem* sys = InputSystem::Current();
  if (!sys) {
    log::Warning("InputAction '" + name_ + "': no input system in this world; the action stays disabled.");
    return;
  }
  Resolve(*sys);
  enabled_ = true;
  inProgress_ = false;
  phase_ = InputActionPhase::Waiting;
  system_ = sys;
  sys->Register(this);
}

void InputAction::Disable() {
  if (!enabled_) return;
  bool was = inProgress_;
  // Taken while still enabled, since activeControl gives nullptr afterwards.
  const InputControl* c = activeControl();
  enabled_ = false;
  inProgress_ = false;
  if (system_) system_->Unregister(this);
  system_ = nullptr;
  if (was) Fire(canceled, InputActionPhase::Canceled, c, 0);
  phase_ = InputActionPhase::Disabled;
}

// Drops the system without unregistering and without raising canceled; afterwards the destructor
// leaves the system alone.
void InputAction::Detach() {
  system_ = nullptr;
  controls_.clear();
  enabled_ = false;
  inProgress_ = false;
  phase_ = InputActionPhase::Disabled;
}

void InputAction::Resolve(InputSystem& sys) {
  controls_.clear();
  std::string where = (map_ ? "'" + map_->name() + "/" : "'") + name_ + "'";
  for (const InputBinding& b : bindings) {
    auto found = sys.devices().Match(b.path);
    if (found.empty()) log::Warning("InputAction " + where + ": binding path '" + b.path + "' names no control.");
    for (InputControl* c : found) {
      bool wantVec = expectedControlType == "Vector2";
      bool wantButton = expectedControlType == "Button" || expectedControlType == "Axis";
      if ((wantVec && c->type != ControlType::Vector2) || (wantButton && c->type != ControlType::Button)) {
        log::Warning("InputAction " + where + ": control '" + c->path() + "' is not of the expected control type '" +
                     expectedControlType + "'; binding skipped.");
        continue;
      }
      // A control matched by two paths is kept once, at the place of the first, as this order
      // decides which one reports.
      if (!Bound(c)) controls_.push_back(c);
    }
  }
}

bool InputAction::Bound(const InputControl* c) const {
  return std::find(controls_.begin(), controls_.end(), c) != controls_.end();
}

const InputControl* InputAction::MostRecentActuated() const {
  const InputControl* best = nullptr;
  for (const InputControl* c : controls_) {
    bool on = type_ == InputActionType::Button ? c->IsPressed() : c->IsActuated();
    // With equal stamps the control bound first stays.
    if (on && (!best || c->stamp > best->stamp)) best = c;
  }
  return best;
}

const InputControl* InputAction::activeControl() const { return enabled_ ? MostRecentActuated() : nullptr; }

bool InputAction::IsPressed() const {
  for (const InputControl* c : controls_)
    if (enabled_ && c->IsPressed()) return true;
  return false;
}

template <> Vec2 InputAction::ReadValue<Vec2>() const {
  if (!enabled_) return {};
  const InputControl* c = MostRecentActuated();
  return c ? c->value : Vec2{};
}

template <> float InputAction::ReadValue<float>() const {
  if (!enabled_) return 0;
  const InputControl* c = MostRecentActuated();
  return c ? c->Magnitude() : 0.f;
}

void InputAction::Fire(const Signal<const CallbackContext&>& handlers, InputActionPhase ph, const InputControl* c,
                       double time) {
  // Set before the handlers run, so that they see the new phase.
  phase_ = ph;
  CallbackContext ctx;
  ctx.action = this;
  ctx.control = c;
  ctx.phase = ph;
  ctx.time = time;
  if (c) {
    ctx.value = c->value;
    ctx.valueType = c->type;
  }
  handlers.Raise(ctx);
}

void InputAction::OnControlsChanged(const std::vector<InputControl*>& changed, double time) {
  if (!enabled_) return;
  const InputControl* firstChanged = nullptr;
  const InputControl* changedOn = nullptr;
  // A separate list, because a handler may disable and enable the action, which rebuilds
  // controls_.
  std::vector<const InputControl*> mine;
  for (const InputControl* b : controls_) {  // binding order decides which control reports the event
    if (std::find(changed.begin(), changed.end(), b) == changed.end()) continue;
    mine.push_back(b);
    if (!firstChanged) firstChanged = b;
    bool on = type_ == InputActionType::Button ? b->IsPressed() : b->IsActuated();
    if (on && !changedOn) changedOn = b;
  }
  if (mine.empty()) return;
  if (type_ == InputActionType::PassThrough) {
    for (const InputControl* c : mine) {
      if (!enabled_) return;
      Fire(performed, InputActionPhase::Performed, c, time);
    }
    return;
  }
  // A control that is on goes before one that is off: if A was released and B pressed in the same
  // call, B reports although A is bound first.
  Evaluate(changedOn ? changedOn : firstChanged, changedOn != nullptr, time);
}

// With A and B bound to a Button action, pressing A raises started and performed, pressing B too
// raises nothing, releasing A raises nothing as B is still on, and releasing B raises canceled. A
// Value action raises performed again at B.
void InputAction::Evaluate(const InputControl* c, bool changedIsOn, double time) {
  bool anyOn = MostRecentActuated() != nullptr;
  if (!inProgress_ && changedIsOn) {
    inProgress_ = true;
    Fire(started, InputActionPhase::Started, c, time);
    if (enabled_ && inProgress_) Fire(performed, InputActionPhase::Performed, c, time);
  } else if (inProgress_ && !anyOn) {
    // Cleared before the signal, so a handler that calls Disable does not raise canceled a second
    // time.
    inProgress_ = false;
    Fire(canceled, InputActionPhase::Canceled, c, time);
    if (enabled_) phase_ = InputActionPhase::Waiting;
  } else if (inProgress_ && changedIsOn && type_ == InputActionType::Value) {
    Fire(performed, InputActionPhase::Performed, c, time);
  }
}

// Starts an action whose control was already on, with no change to report it. One in progress is
// left out, so started is not raised twice.
void InputAction::RunInitialCheck(double time) {
  if (!enabled_ || inProgress_ || !initialStateCheck) return;
  const InputControl* c = MostRecentActuated();
  if (!c) return;
  if (type_ == InputActionType::PassThrough) {
    Fire(performed, InputActionPhase::Performed, c, time);
    return;
  }
  Evaluate(c, true, time);
}

}  // namespace eng
