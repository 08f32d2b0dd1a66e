// Hands the interactives input and the mini hive row what the gate mechanics own: the rotator tap,
// the handle's pop sound and the click barrier around the handle.
#include "engine/core/object.h"
#include "game/core/services.h"
#include "game/input/interactives_input_links.h"
#include "game/mechanisms/gate_opener_controller.h"
#include "game/mechanisms/rotator_handle.h"
#include "game/puzzles/mini_hives_links.h"

namespace beehive {
namespace {

[[maybe_unused]] const bool kInstalled = [] {
  InteractivesInputLinks::manageRotation = [] { services::ManageGateRotation(); };
  MiniHivesLinks::playRotatorHandlePop = [](eng::Object& rotatorHandle) {
    if (RotatorHandle* handle = rotatorHandle.GetBehaviour<RotatorHandle>()) handle->PlayRotatorHandlePopSFX();
  };
  MiniHivesLinks::showRotatorHandleClickBarrier = [] {
    GateOpenerController* opener = services::GateOpener();
    if (opener && opener->rotatorHandleClickBarrier) opener->rotatorHandleClickBarrier->SetActive(true);
  };
  return true;
}();

}  // namespace
}  // namespace beehive
