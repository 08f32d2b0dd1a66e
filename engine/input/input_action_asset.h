#pragma once
// An input-action asset: action maps with their actions and bindings, read from our JSON format:
//
// {
//   "name": "PlayerInput",
//   "maps": [
//     { "name": "Hero", "id": "any unique text",
//       "actions": [
//         { "name": "TouchPosition", "id": "...",
//           "type": "Value",                      // "Button" | "Value" | "PassThrough"
//           "expectedControlType": "Vector2",     // "Vector2" | "Button" | "Axis" | "" (any control)
//           "initialStateCheck": true,            // optional, default false
//           "interactions": "", "processors": "", // optional; only empty values are supported
//           "bindings": [
//             { "path": "<Touchscreen>/primaryTouch/position", "id": "...", "name": "", "groups": "" },
//             { "path": "<Pointer>/position" } ] } ] } ],
//   "controlSchemes": []
// }
//
// Binding paths: "<Device>/control" with '*' as a wildcard ("<Touchscreen>/touch*/position") and
// "<Device>/{Usage}" or "*/{Usage}" for the Submit and Cancel usages. Devices and controls:
//   <Touchscreen>: primaryTouch/position|press|delta, touch0..touch9/position|press|delta,
//                  press (any touch down), position (the primary touch)
//   <Mouse>: position, delta, leftButton, rightButton, middleButton, press (the left button)
//   <Pointer>: position, delta, press — whichever of touch and mouse acted last
//   <Gamepad>: buttonSouth {Submit}, buttonEast {Cancel}, buttonWest, buttonNorth, start, select,
//              leftShoulder, rightShoulder, dpad/up|down|left|right
//   <Keyboard>: enter {Submit}, numpadEnter {Submit}, space {Submit}, escape {Cancel}, tab, backspace,
//               upArrow, downArrow, leftArrow, rightArrow, a..z, 0..9, anyKey
// Every asset is independent: enabling a map in one does not touch another built from the same text.
// Assets live in the content folder under input/ (the game's is "input/PlayerInput.json"); --validate
// reads every file there.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/input/input_action_map.h"

namespace eng {

class Content;

class InputActionAsset {
 public:
  InputActionAsset() = default;
  ~InputActionAsset();
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;

  // Parses the text; on a fault logs an error naming the source and the field and returns nullptr.
  static std::unique_ptr<InputActionAsset> FromJson(const std::string& text, const std::string& source = "input asset");
  static std::unique_ptr<InputActionAsset> Load(const std::string& path);
  // The same, collecting the messages instead of logging them.
  static std::unique_ptr<InputActionAsset> FromJson(const std::string& text, const std::string& source,
                                                    std::vector<std::string>& errors);
  static std::unique_ptr<InputActionAsset> FromView(JsonView root, const std::string& source,
                                                    std::vector<std::string>& errors);
  // A file of the content folder (path relative to it), parsed once per run; messages name the file.
  static std::unique_ptr<InputActionAsset> FromContent(Content& content, const std::string& relative,
                                                       std::vector<std::string>& errors);

  std::string name;
  std::vector<std::string> controlSchemes;
  InputActionMap& AddMap(const std::string& name);
  const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return maps_; }
  // Throws std::out_of_range (and logs an error naming the map) when missing.
  InputActionMap& FindActionMap(const std::string& name);
  // nullptr when missing, without a message.
  InputActionMap* TryFindActionMap(const std::string& name) const;
  // "Map/Action" or a bare action name searched in every map; nullptr when missing.
  InputAction* FindAction(const std::string& nameOrPath) const;
  std::vector<InputAction*> AllActions() const;

  void Enable();
  void Disable();

 private:
  std::vector<std::unique_ptr<InputActionMap>> maps_;
};

}  // namespace eng
