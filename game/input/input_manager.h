#pragma once
// Owns the one shared PlayerInput, keeps the InputCheck map running and enables the map a routing
// decision names. Must come before every other input behaviour: they take their actions when created.
#include <memory>
#include <string>

#include "engine/core/registry.h"
#include "engine/input/input_action_map.h"
#include "game/core/singleton.h"
#include "game/input/player_input.h"

namespace beehive {

class InputManager : public Singleton<InputManager> {
  ENG_BEHAVIOUR(InputManager)
 public:
  // Absent before the manager is created and after it is destroyed.
  static inline std::shared_ptr<PlayerInput> playerInput;

  static void Declare(eng::FieldTable<eng::Behaviour>&) {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ToggleActionMap(eng::InputActionMap* actionmap, const std::string& clickedTag);
  // The map of that name from the shared wrapper, or nullptr.
  static eng::InputActionMap* GetActionMap(const std::string& actionMapName);

 private:
  const PlayerInput* created_ = nullptr;
};

}  // namespace beehive
