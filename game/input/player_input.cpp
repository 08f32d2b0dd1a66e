/*
 * Loads the action asset and resolves the maps and actions the game uses into plain pointers, so
 * later access needs no lookup by name. Both constructors read the asset, from the content or from
 * a text, and hand it to Bind, which turns a failure into an exception that names the source. The
 * asset owns what the pointers refer to, so Dispose drops them together with it. The same
 * construction serves as the content check under --validate.
 */
#include "game/input/player_input.h"

#include <stdexcept>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/validate.h"

namespace beehive {

namespace {
// --validate: content with an InputManager has the file, with every map and action the game looks up
// (its format is the engine's check).
[[maybe_unused]] const bool kValidatorAdded = [] {
  // Runs during static initialisation, before main; the constant exists only so that its
  // initialiser makes this call.
  eng::AddContentValidator([](eng::Content& content, std::vector<std::string>& errors) {
    const std::string user = eng::FirstFileUsingBehaviour(content, "InputManager");
    // Content in which no file uses an InputManager needs no action asset, so its absence is no
    // error there.
    if (user.empty()) return;
    try {
      // Building the wrapper is the whole check. It stops at the first problem, so a file lacking
      // two actions reports one, and the second shows up once the first is mended.
      PlayerInput check(content);
    } catch (const std::exception& e) {
      errors.push_back(e.what());
    }
  });
  return true;
}();
}  // namespace

PlayerInput::PlayerInput(eng::Content& content) {
  std::vector<std::string> errors;
  asset = eng::InputActionAsset::FromContent(content, kAssetFile, errors);
  Bind(kAssetFile, errors);
}

PlayerInput::PlayerInput(const std::string& assetText, const std::string& source) {
  std::vector<std::string> errors;
  asset = eng::InputActionAsset::FromJson(assetText, source, errors);
  Bind(source, errors);
}

void PlayerInput::Bind(const std::string& source, const std::vector<std::string>& errors) {
  // Only the first collected error reaches the caller; the general message covers a failed read
  // that left none.
  if (!asset) throw std::runtime_error(errors.empty() ? source + ": the action asset cannot be read" : errors.front());
  // Throwing lookups, in asset order: a missing map or action stops construction.
  try {
    BindMaps();
  } catch (const std::out_of_range& e) {
    // Rethrown as a runtime_error with the source in front, since the lookup's own message need
    // not say which file was being read.
    throw std::runtime_error(source + ": " + e.what());
  }
}

// The names must match the asset's text exactly, spaces included ("UI Controls", "Left Click").
// The pointers are borrowed from the asset and stay valid only as long as it lives.
void PlayerInput::BindMaps() {
  m_Hero = &asset->FindActionMap("Hero");
  m_Hero_TouchPosition = &m_Hero->FindAction("TouchPosition");
  m_Hero_TouchPress = &m_Hero->FindAction("TouchPress");
  m_Companion = &asset->FindActionMap("Companion");
  m_Companion_CompanionTouchPosition = &m_Companion->FindAction("CompanionTouchPosition");
  m_Companion_CompanionTouchPress = &m_Companion->FindAction("CompanionTouchPress");
  m_Interactives = &asset->FindActionMap("Interactives");
  m_Interactives_TouchPosition = &m_Interactives->FindAction("InteractivesTouchPosition");
  m_Interactives_TouchPress = &m_Interactives->FindAction("InteractivesTouchPress");
  m_Interactives_DragAndMove = &m_Interactives->FindAction("InteractivesDragAndMove");
  m_UIControls = &asset->FindActionMap("UI Controls");
  m_UIControls_Cancel = &m_UIControls->FindAction("Cancel");
  m_UIControls_Submit = &m_UIControls->FindAction("Submit");
  m_UIControls_Point = &m_UIControls->FindAction("Point");
  m_UIControls_LeftClick = &m_UIControls->FindAction("Left Click");
  m_InputCheck = &asset->FindActionMap("InputCheck");
  m_InputCheck_TouchPress = &m_InputCheck->FindAction("InputCheckTouchPress");
  m_InputCheck_TouchPosition = &m_InputCheck->FindAction("InputCheckTouchPosition");
}

// Does nothing once the asset is disposed, so it may be called after Dispose.
void PlayerInput::Disable() {
  if (asset) asset->Disable();
}

void PlayerInput::Dispose() {
  // Frees the maps and actions, so pointers to them that other objects have kept dangle from here
  // on. Holders must test IsDisposed before using theirs, as this wrapper can clear only its own.
  asset.reset();
  m_Hero = m_Companion = m_Interactives = m_UIControls = m_InputCheck = nullptr;
  m_Hero_TouchPosition = m_Hero_TouchPress = nullptr;
  m_Companion_CompanionTouchPosition = m_Companion_CompanionTouchPress = nullptr;
  m_Interactives_TouchPosition = m_Interactives_TouchPress = m_Interactives_DragAndMove = nullptr;
  m_UIControls_Cancel = m_UIControls_Submit = m_UIControls_Point = m_UIControls_LeftClick = nullptr;
  m_InputCheck_TouchPress = m_InputCheck_TouchPosition = nullptr;
}

}  // namespace beehive
