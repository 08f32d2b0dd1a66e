#pragma once
// A stand-alone settings asset that switches between the Hero and Companion maps of an asset given
// to it, and tells its listeners (an InputUIManager's panel) about the panel state and map changes.
#include "engine/core/signal.h"
#include "engine/input/input_action_asset.h"

namespace beehive {

enum class ActionMapType { Hero = 0, Companion = 1 };

class InputReaderSO {
 public:
  bool isPanelActive = false;
  eng::InputActionAsset* inputActions = nullptr;
  eng::InputActionMap* activeActionMap = nullptr;
  ActionMapType activeActionMapType = ActionMapType::Hero;
  eng::Signal<bool> OnPanelStateChanged;
  eng::Signal<ActionMapType> OnActionMapChanged;

  eng::InputActionMap* ActiveActionMap() const { return activeActionMap; }
  void Initialize();
  void SetActiveActionMap(ActionMapType mapType);
  void ToggleUIPanel(bool isActive);
};

const char* ActionMapTypeName(ActionMapType t);

}  // namespace beehive
