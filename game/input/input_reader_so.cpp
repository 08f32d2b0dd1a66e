#include "game/input/input_reader_so.h"

#include <string>

#include "engine/log/log.h"

namespace beehive {

const char* ActionMapTypeName(ActionMapType t) { return t == ActionMapType::Hero ? "Hero" : "Companion"; }

void InputReaderSO::Initialize() {
  SetActiveActionMap(ActionMapType::Hero);
  eng::log::Message("Initializing Input Map");
}

void InputReaderSO::SetActiveActionMap(ActionMapType mapType) {
  // The type starts as Hero with no map enabled yet: only an enabled map of that type is "already active".
  if (mapType == activeActionMapType && activeActionMap) return;
  if (activeActionMap) activeActionMap->Disable();
  activeActionMap = inputActions ? inputActions->TryFindActionMap(ActionMapTypeName(mapType)) : nullptr;
  if (!activeActionMap) return;
  activeActionMap->Enable();
  activeActionMapType = mapType;
  OnActionMapChanged.Raise(mapType);
  eng::log::Message(std::string("Active action map set to: ") + ActionMapTypeName(mapType));
}

void InputReaderSO::ToggleUIPanel(bool isActive) {
  isPanelActive = isActive;
  OnPanelStateChanged.Raise(isActive);
}

}  // namespace beehive
