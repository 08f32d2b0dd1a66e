#include "game/input/input_manager.h"

#include "engine/log/log.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(InputManager)

void InputManager::Awake() {
  Singleton<InputManager>::Awake();
  if (!IsRegisteredInstance()) return;
  // A broken asset file leaves the game without touch input, never without a running game.
  try {
    playerInput = std::make_shared<PlayerInput>(world().content());
  } catch (const std::exception& e) {
    eng::log::Error(std::string("InputManager: ") + e.what());
    playerInput.reset();
  }
  created_ = playerInput.get();
}

void InputManager::Start() {
  if (!playerInput || playerInput.get() != created_ || playerInput->IsDisposed()) return;
  eng::InputActionMap& check = playerInput->InputCheck().Get();
  if (!check.enabled()) check.Enable();
  GameEvents::current()->onActionMapChange.Subscribe(this, &InputManager::ToggleActionMap, eng::Until::Destroyed);
}

void InputManager::OnDestroy() {
  // Only the wrapper this manager made: a second instance going away must not take the first one's.
  if (!playerInput || playerInput.get() != created_) return;
  created_ = nullptr;
  playerInput->Disable();
  playerInput->Dispose();
  playerInput.reset();
}

void InputManager::ToggleActionMap(eng::InputActionMap* actionmap, const std::string& /*clickedTag*/) {
  if (!actionmap) return;
  if (actionmap->name() != "InputCheck" && actionmap->enabled()) {
    eng::log::Trace("action map already enabled:" + actionmap->name());
    return;
  }
  eng::log::Trace("actionmap.name: " + actionmap->name());
  actionmap->Enable();
}

eng::InputActionMap* InputManager::GetActionMap(const std::string& actionMapName) {
  if (!playerInput || playerInput->IsDisposed()) {
    eng::log::Error("PlayerInput is not set in InputManager.");
    return nullptr;
  }
  return playerInput->asset->TryFindActionMap(actionMapName);
}

}  // namespace beehive
