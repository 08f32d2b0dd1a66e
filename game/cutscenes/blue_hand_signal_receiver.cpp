/*
 * Hands control back to the player when the blue hand's cutscene ends. One signal runs the whole
 * sequence: pose the hand, activate the handle's slot, open the interaction gate and switch the
 * cutscene camera off. The slot is reached through the gate opener service, so this receiver needs
 * no reference to it.
 */
#include "game/cutscenes/blue_hand_signal_receiver.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/core/object.h"
#include "game/core/services.h"
#include "game/mechanisms/gate_opener_controller.h"
#include "game/mechanisms/rotator_handle_slot_controller.h"

namespace beehive {

ENG_REGISTER(BlueHandSignalReceiver)

void BlueHandSignalReceiver::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("blueHandSkeletonAnimation", &BlueHandSignalReceiver::blueHandSkeletonAnimation);
  t.Add("cutsceneCamera", &BlueHandSignalReceiver::cutsceneCamera);
}

void BlueHandSignalReceiver::Awake() {
  Register("HoldSkeletonPose", [this] { HoldSkeletonPose(); });
}

void BlueHandSignalReceiver::HoldSkeletonPose() {
  GateOpenerController* opener = services::GateOpener();
  // Null if the opener, its slot object or the slot's behaviour is missing. Each step below has
  // its own guard, so a missing piece skips that step alone and interaction is still allowed
  // again.
  RotatorHandleSlotController* slot = opener && opener->rotatorHandleSlot
                                          ? opener->rotatorHandleSlot->GetBehaviour<RotatorHandleSlotController>()
                                          : nullptr;
  if (blueHandSkeletonAnimation) blueHandSkeletonAnimation->state().SetAnimation(0, "Static", false);
  if (slot) slot->RotatorHandleSlotActivator();
  services::SetGameInteractionAllowed(true);
  if (cutsceneCamera) cutsceneCamera->SetActive(false);
}

}  // namespace beehive
