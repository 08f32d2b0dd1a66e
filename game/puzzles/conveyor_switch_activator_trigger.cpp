/*
 * Turns a physics contact into the conveyor's placed state. When an object on the accepted layer
 * enters, the trigger unlocks the controller's switch, raises the drawing order and sends the
 * activator's id through GameEvents, which makes ConveyorController snap it into the slot. The
 * sound and the hiding of the ground object follow in the same call.
 */
#include "game/puzzles/conveyor_switch_activator_trigger.h"

#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sfx_manager.h"
#include "game/core/game_events.h"
#include "game/core/layer_test.h"
#include "game/core/services.h"
#include "game/puzzles/conveyor_controller.h"
#include "game/puzzles/switch_activator_controller.h"

namespace beehive {

ENG_REGISTER(ConveyorSwitchActivatorTrigger)

void ConveyorSwitchActivatorTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("switchActivatorLayerMask", &ConveyorSwitchActivatorTrigger::switchActivatorLayerMask);
  t.Add("conveyorController", &ConveyorSwitchActivatorTrigger::conveyorController);
  t.Add("toggleSwitchSlotActivatedSfxName", &ConveyorSwitchActivatorTrigger::toggleSwitchSlotActivatedSfxName);
  t.Add("toggleSwitchSlotActivatedSfxVolume", &ConveyorSwitchActivatorTrigger::toggleSwitchSlotActivatedSfxVolume);
  t.Add("toggleSwitchSlotActivatedSfxPitch", &ConveyorSwitchActivatorTrigger::toggleSwitchSlotActivatedSfxPitch);
}

void ConveyorSwitchActivatorTrigger::Start() {
  if (!sfxManager) sfxManager = services::Sfx();
}

void ConveyorSwitchActivatorTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other) return;
  eng::Rigidbody2D* body = other->attachedRigidbody();
  // The collider may sit on a child, so the object that owns the rigid body is preferred; the
  // layer test and the lookups below then work on the whole moving piece.
  eng::Object& entering = body ? body->object() : other->object();
  if (!PassesLayerTest(entering, switchActivatorLayerMask)) return;
  eng::log::Message("Switch activator entered");
  // Set before the event goes out. ConveyorController reads this flag on each press but does not
  // set it when handling the placement event.
  if (conveyorController) conveyorController->isActivatorPlaced = true;
  if (auto* sprite = entering.GetBehaviourInChildren<eng::SpriteRenderer>(true)) sprite->sortingOrder = kPlacedSortingOrder;
  // The event needs the activator's id, so an object without that behaviour still unlocks the
  // switch but is not snapped into the slot.
  if (const auto* activator = entering.GetBehaviourInParent<SwitchActivatorController>())
    GameEvents::current()->SwitchActivatorPlaced(activator->id);
  // Looked up again in case the service was not yet available when Start ran.
  if (!sfxManager) sfxManager = services::Sfx();
  if (sfxManager)
    sfxManager->PlayMechSFX(toggleSwitchSlotActivatedSfxName, toggleSwitchSlotActivatedSfxVolume,
                            toggleSwitchSlotActivatedSfxPitch, 0, false);
  if (conveyorController && conveyorController->switchActivatorGround)
    conveyorController->switchActivatorGround->SetActive(false);
}

}  // namespace beehive
