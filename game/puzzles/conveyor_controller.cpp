/*
 * Links the switch, the belt and the jar spawner through ids carried by game events.
 * ConveyorSwitchActivatorTrigger sets isActivatorPlaced and raises the placement event, which
 * SwitchActivatorPlaced answers by starting the PlaceActivator sequence. From then on
 * ActivateConveyor accepts presses of its own button and flips toggleSwitch through RunBelt, which
 * keeps animation, effector, texture and spawner in the same state. The object references are
 * tested before use, so a missing one drops its own part of the work.
 */
#include "game/puzzles/conveyor_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/surface_effector2d.h"
#include "engine/tween/tweens.h"
#include "game/core/game_events.h"
#include "game/input/object_id.h"
#include "game/puzzles/conveyor_links.h"
#include "game/puzzles/switch_activator_controller.h"

namespace beehive {

ENG_REGISTER(ConveyorController)

void ConveyorController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("conveyorBelt", &ConveyorController::conveyorBelt);
  t.Add("conveyorSwitch", &ConveyorController::conveyorSwitch);
  t.Add("jarInstantiator", &ConveyorController::jarInstantiator);
  t.Add("switchActivator", &ConveyorController::switchActivator);
  t.Add("switchActivatorGround", &ConveyorController::switchActivatorGround);
  t.Add("switchActivatorSlot", &ConveyorController::switchActivatorSlot);
  t.Add("toggleSwitch", &ConveyorController::toggleSwitch);
  t.Add("isActivatorPlaced", &ConveyorController::isActivatorPlaced);
}

void ConveyorController::Start() {
  GameEvents* hub = GameEvents::current();
  hub->onSwitchBtnClick.Subscribe(this, &ConveyorController::ActivateConveyor);
  hub->onSwitchActivatorPlaced.Subscribe(this, &ConveyorController::SwitchActivatorPlaced);
  if (conveyorSwitch) conveyorSwitchAnimator = conveyorSwitch->GetBehaviourInChildren<eng::Animator>(true);
  if (conveyorBelt) surfaceEffector = conveyorBelt->GetBehaviour<eng::SurfaceEffector2D>();
  // The belt starts stopped.
  if (surfaceEffector) surfaceEffector->SetEnabled(false);
  if (conveyorBelt) ConveyorLinks::MovingTexture(*conveyorBelt, false);
}

std::optional<int> ConveyorController::SwitchButtonId() const {
  return conveyorSwitch ? ObjectId(*conveyorSwitch, "InGameBtn") : std::nullopt;
}

std::optional<int> ConveyorController::SwitchActivatorId() const {
  if (!switchActivator) return std::nullopt;
  // The id is read from the behaviour on every call, so a later change of it is followed without
  // subscribing again.
  const SwitchActivatorController* activator = switchActivator->GetBehaviour<SwitchActivatorController>();
  return activator ? std::optional<int>(activator->id) : std::nullopt;
}

std::optional<int> ConveyorController::JarInstantiatorId() const {
  return jarInstantiator ? ObjectId(*jarInstantiator, "ObjectSpawner") : std::nullopt;
}

void ConveyorController::SetSwitchAnimation(bool on) {
  if (!conveyorSwitchAnimator) return;
  // The two animator flags are written as a pair so that they stay opposite; setting one alone
  // could leave both true.
  conveyorSwitchAnimator->SetBool("ToggleOn", on);
  conveyorSwitchAnimator->SetBool("ToggleOff", !on);
}

// Every change of the running state goes through here. toggleSwitch records the state that the
// next press inverts, so changing the effector or the spawner elsewhere would let them drift from
// it.
void ConveyorController::RunBelt(bool run) {
  SetSwitchAnimation(run);
  toggleSwitch = run;
  if (surfaceEffector) surfaceEffector->SetEnabled(run);
  if (conveyorBelt) ConveyorLinks::MovingTexture(*conveyorBelt, run);
  // Without a spawner id the belt still runs; only the permission to spawn jars is not sent.
  if (const auto spawner = JarInstantiatorId()) GameEvents::current()->AllowInstantiation(*spawner, run);
}

void ConveyorController::ActivateConveyor(int activatorId) {
  const auto button = SwitchButtonId();
  // The click event is shared by other buttons, so the id is compared first. A press before the
  // activator is placed ends here, without a click sound or a change of state.
  if (!button || *button != activatorId || !isActivatorPlaced) return;
  if (conveyorSwitch) ConveyorLinks::PlaySwitchClick(*conveyorSwitch);
  // With toggleSwitch false the first press calls RunBelt(true), and the next one RunBelt(false).
  RunBelt(!toggleSwitch);
}

void ConveyorController::SwitchActivatorPlaced(int id) {
  const auto activator = SwitchActivatorId();
  if (!activator || *activator != id) return;
  placement_.Start(this, PlaceActivator());
}

eng::Sequence ConveyorController::PlaceActivator() {
  if (!switchActivator || !switchActivatorSlot) co_return;
  // The slot's position is read once as the tween is created, so the target is where the slot
  // stood at that moment.
  eng::Tween snap = eng::tween::Move(*switchActivator, switchActivatorSlot->position(), kPlacementTime);
  snap.SetEase(eng::Ease::InOutQuad);
  co_await snap;
  // Both references are tested again because either object may have gone while the sequence was
  // waiting for the tween.
  if (!switchActivator || !switchActivatorSlot) co_return;
  // It stays in the slot for good.
  switchActivator->SetParent(switchActivatorSlot.get(), true);
  // A static body is not moved by gravity or collisions, which keeps physics from pushing the
  // activator out of the slot.
  if (auto* rb = switchActivator->GetBehaviour<eng::Rigidbody2D>()) rb->SetBodyType(eng::BodyType::Static);
  co_await eng::NextFrame();
}

}  // namespace beehive
