#pragma once
// The pair of icons that shows whether touches steer the hero or the companion bee.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/registry.h"

namespace eng {
class Image;
class InputActionMap;
}  // namespace eng

namespace beehive {

class PlayerInput;

class ControlActivators : public eng::Behaviour {
  ENG_BEHAVIOUR(ControlActivators)
 public:
  eng::Ref<eng::Image> icoHeroActive, icoHeroInactive, icoCompanionActive, icoCompanionInactive;
  std::string actionMapName;
  std::string clickedObjectTag;
  std::unique_ptr<PlayerInput> playerInput;

  // Whether the companion is parked by the story; installed by the companion's manager (no companion:
  // never parked).
  static inline std::function<bool()> isCompanionStatic;

  ControlActivators();
  ~ControlActivators() override;
  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Start() override;

  void SwitchControlIcons(eng::InputActionMap* actionMap, const std::string& clickedTag);

 private:
  void Show(bool heroSteered);
};

}  // namespace beehive
