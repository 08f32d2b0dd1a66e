#pragma once
// The wrapper around the "PlayerInput" action asset (content file "input/PlayerInput.json"): each map
// and action looked up once, by name. Construction fails (throws, with a message naming the file) when
// the asset cannot be read or lacks a map or an action.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_action_asset.h"

namespace eng {
class Content;
}

namespace beehive {

class PlayerInput {
 public:
  static constexpr const char* kAssetFile = "input/PlayerInput.json";
  // Builds a fresh, independent asset from the content's file; every action starts disabled.
  explicit PlayerInput(eng::Content& content);
  // The same from a text in the asset format; `source` names it in messages.
  PlayerInput(const std::string& assetText, const std::string& source);
  PlayerInput(const PlayerInput&) = delete;
  PlayerInput& operator=(const PlayerInput&) = delete;

  std::unique_ptr<eng::InputActionAsset> asset;

  struct HeroActions {
    PlayerInput* wrapper;
    eng::InputActionMap& Get() const { return *wrapper->m_Hero; }
    eng::InputAction& TouchPosition() const { return *wrapper->m_Hero_TouchPosition; }
    eng::InputAction& TouchPress() const { return *wrapper->m_Hero_TouchPress; }
    operator eng::InputActionMap&() const { return Get(); }
  };
  struct CompanionActions {
    PlayerInput* wrapper;
    eng::InputActionMap& Get() const { return *wrapper->m_Companion; }
    eng::InputAction& CompanionTouchPosition() const { return *wrapper->m_Companion_CompanionTouchPosition; }
    eng::InputAction& CompanionTouchPress() const { return *wrapper->m_Companion_CompanionTouchPress; }
  };
  struct InteractivesActions {
    PlayerInput* wrapper;
    eng::InputActionMap& Get() const { return *wrapper->m_Interactives; }
    eng::InputAction& InteractivesTouchPosition() const { return *wrapper->m_Interactives_TouchPosition; }
    eng::InputAction& InteractivesTouchPress() const { return *wrapper->m_Interactives_TouchPress; }
    eng::InputAction& InteractivesDragAndMove() const { return *wrapper->m_Interactives_DragAndMove; }
  };
  struct InputCheckActions {
    PlayerInput* wrapper;
    eng::InputActionMap& Get() const { return *wrapper->m_InputCheck; }
    eng::InputAction& InputCheckTouchPress() const { return *wrapper->m_InputCheck_TouchPress; }
    eng::InputAction& InputCheckTouchPosition() const { return *wrapper->m_InputCheck_TouchPosition; }
  };

  HeroActions Hero() { return {this}; }
  CompanionActions Companion() { return {this}; }
  InteractivesActions Interactives() { return {this}; }
  InputCheckActions InputCheck() { return {this}; }
  // Held for menus; nothing in the game enables them.
  eng::InputActionMap& UIControls() { return *m_UIControls; }

  void Disable();
  // Destroys the asset; the wrapper is unusable afterwards.
  void Dispose();
  bool IsDisposed() const { return asset == nullptr; }

  const std::vector<std::string>& controlSchemes() const { return asset->controlSchemes; }
  std::vector<eng::InputAction*> AllActions() const { return asset->AllActions(); }

 private:
  void Bind(const std::string& source, const std::vector<std::string>& errors);
  void BindMaps();

  eng::InputActionMap* m_Hero = nullptr;
  eng::InputAction* m_Hero_TouchPosition = nullptr;
  eng::InputAction* m_Hero_TouchPress = nullptr;
  eng::InputActionMap* m_Companion = nullptr;
  eng::InputAction* m_Companion_CompanionTouchPosition = nullptr;
  eng::InputAction* m_Companion_CompanionTouchPress = nullptr;
  eng::InputActionMap* m_Interactives = nullptr;
  eng::InputAction* m_Interactives_TouchPosition = nullptr;
  eng::InputAction* m_Interactives_TouchPress = nullptr;
  eng::InputAction* m_Interactives_DragAndMove = nullptr;
  eng::InputActionMap* m_UIControls = nullptr;
  eng::InputAction* m_UIControls_Cancel = nullptr;
  eng::InputAction* m_UIControls_Submit = nullptr;
  eng::InputAction* m_UIControls_Point = nullptr;
  eng::InputAction* m_UIControls_LeftClick = nullptr;
  eng::InputActionMap* m_InputCheck = nullptr;
  eng::InputAction* m_InputCheck_TouchPress = nullptr;
  eng::InputAction* m_InputCheck_TouchPosition = nullptr;
};

}  // namespace beehive
