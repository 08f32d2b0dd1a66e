#pragma once
// The honey conveyor: its switch does nothing until the loose activator (the cog) sits in its slot;
// then each press turns the belt and the jar spawner on or off together.
#include <optional>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace eng {
class Animator;
class SurfaceEffector2D;
}  // namespace eng

namespace beehive {

class ConveyorController : public eng::Behaviour {
  ENG_BEHAVIOUR(ConveyorController)
 public:
  eng::Ref<eng::Object> conveyorBelt;           // SurfaceEffector2D, MovingTextureController
  eng::Ref<eng::Object> conveyorSwitch;         // InGameBtn, animator with "ToggleOn" / "ToggleOff"
  eng::Ref<eng::Object> jarInstantiator;        // ObjectSpawner
  eng::Ref<eng::Object> switchActivator;        // SwitchActivatorController, Rigidbody2D
  eng::Ref<eng::Object> switchActivatorGround;  // optional
  eng::Ref<eng::Object> switchActivatorSlot;
  eng::Ref<eng::Animator> conveyorSwitchAnimator;
  bool toggleSwitch = false;
  bool isActivatorPlaced = false;
  eng::Ref<eng::SurfaceEffector2D> surfaceEffector;

  static constexpr float kPlacementTime = 0.1f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void ActivateConveyor(int activatorId);
  void SwitchActivatorPlaced(int id);
  bool IsPlacing() const { return placement_.IsRunning(); }

  // The ids the events are compared with; none when the object or its behaviour is missing.
  std::optional<int> SwitchButtonId() const;
  std::optional<int> SwitchActivatorId() const;
  std::optional<int> JarInstantiatorId() const;

 private:
  eng::Sequence PlaceActivator();
  void SetSwitchAnimation(bool on);
  void RunBelt(bool run);
  eng::SequenceHandle placement_;
};

}  // namespace beehive
