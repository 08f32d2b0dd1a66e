#pragma once
// An input action: a named reading of one or more bound device controls, with started, performed and
// canceled callbacks.
//   Button: started and performed when the first bound control is pressed, canceled when all are released.
//   Value: started and performed when a bound control leaves rest, performed on every later change of an
//          actuated bound control, canceled when all bound controls are back at rest. With the initial
//          state check on, enabling picks up an already actuated control at the next frame.
//   PassThrough: performed on every change of any bound control; no conflict resolution, no start.
// One device event changes several controls at once (a touch moves the primary touch and the pointer);
// each action still sees it as one change.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/input/input_control.h"

namespace eng {

class InputAction;
class InputActionMap;
class InputSystem;

enum class InputActionType { Button, Value, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

struct CallbackContext {
  InputAction* action = nullptr;
  const InputControl* control = nullptr;  // the control that triggered the callback
  InputActionPhase phase = InputActionPhase::Waiting;
  Vec2 value;                              // the control's value at that moment
  ControlType valueType = ControlType::Button;
  double time = 0;

  // A Vector2 value as it is; a button or axis as (value, 0).
  template <class T> T ReadValue() const;
  // Pressed at or beyond the press point (0.5).
  bool ReadValueAsButton() const;
  bool started() const { return phase == InputActionPhase::Started; }
  bool performed() const { return phase == InputActionPhase::Performed; }
  bool canceled() const { return phase == InputActionPhase::Canceled; }
};

template <> Vec2 CallbackContext::ReadValue<Vec2>() const;
// A button or axis as it is; a Vector2 as its length.
template <> float CallbackContext::ReadValue<float>() const;

struct InputBinding {
  std::string path;
  std::string id;
  std::string name;
  std::string groups;
};

class InputAction {
 public:
  InputAction(std::string name, InputActionType type);
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return name_; }
  InputActionType type() const { return type_; }
  std::string id;
  std::string expectedControlType;  // "Vector2", "Button", "Axis" or empty for any
  bool initialStateCheck = false;
  std::vector<InputBinding> bindings;

  // Handlers of each phase; they may subscribe and unsubscribe while being called.
  Signal<const CallbackContext&> started, performed, canceled;

  // Enabling resolves the bindings against the current world's input system.
  void Enable();
  void Disable();  // cancels an action in progress
  bool enabled() const { return enabled_; }
  InputActionPhase phase() const { return phase_; }
  InputActionMap* actionMap() const { return map_; }
  // The controls the bindings resolved to (after Enable).
  const std::vector<InputControl*>& controls() const { return controls_; }
  // The current value of the most recently changed actuated control; zero when disabled or at rest.
  template <class T> T ReadValue() const;
  bool IsPressed() const;
  // The control that drives the action now (nullptr at rest).
  const InputControl* activeControl() const;

  // Called by the input system.
  void OnControlsChanged(const std::vector<InputControl*>& changed, double time);
  void RunInitialCheck(double time);
  void Detach();  // the input system is going away

 private:
  friend class InputActionMap;
  void Resolve(InputSystem& sys);
  bool Bound(const InputControl* c) const;
  const InputControl* MostRecentActuated() const;
  void Fire(const Signal<const CallbackContext&>& handlers, InputActionPhase ph, const InputControl* c, double time);
  void Evaluate(const InputControl* changedActuated, bool anyChanged, double time);

  std::string name_;
  InputActionType type_;
  InputActionMap* map_ = nullptr;
  InputSystem* system_ = nullptr;
  std::vector<InputControl*> controls_;
  bool enabled_ = false;
  InputActionPhase phase_ = InputActionPhase::Disabled;
  bool inProgress_ = false;  // started and not yet canceled
};

template <> Vec2 InputAction::ReadValue<Vec2>() const;
template <> float InputAction::ReadValue<float>() const;

}  // namespace eng
