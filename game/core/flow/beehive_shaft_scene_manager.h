#pragma once
// The beehive shaft level's own manager: puts the arriving hero at the shaft's spawn point and
// uncovers the screen.
#include "engine/core/registry.h"
#include "game/core/singleton.h"

namespace beehive {

class ScreenOverlayFading;
class HeroStateManager;

class BeehiveShaftSceneManager : public Singleton<BeehiveShaftSceneManager> {
  ENG_BEHAVIOUR(BeehiveShaftSceneManager)
 public:
  eng::Ref<eng::Object> heroSpawnPoint;
  eng::Ref<ScreenOverlayFading> screenOverlayCanvas;
  eng::Ref<HeroStateManager> heroStateManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
};

}  // namespace beehive
