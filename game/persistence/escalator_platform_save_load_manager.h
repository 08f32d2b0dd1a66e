#pragma once
// Knows every escalator record of the loaded scenes (refilled after each scene load) and copies their
// state into a list of records, or applies such a list back through the hub. No save file carries the
// list: escalators start from their authored state on every visit.
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"
#include "game/persistence/escalator_platform_data.h"

namespace beehive {

class SavedEscalatorPlatform;

class EscalatorPlatformSaveLoadManager : public Singleton<EscalatorPlatformSaveLoadManager> {
  ENG_BEHAVIOUR(EscalatorPlatformSaveLoadManager)
 public:
  // The escalator records (Platform behaviours) found at the last scene load.
  std::vector<eng::Ref<eng::Behaviour>> platforms;

  void Awake() override;

  const std::vector<eng::Ref<eng::Behaviour>>& GetPlatforms() const { return platforms; }
  // Collects the active records and waits until each of them is active and enabled.
  eng::Task<> InitializePlatforms();
  void Save(std::vector<EscalatorPlatformData>& list);
  void Load(const std::vector<EscalatorPlatformData>& list);

  // The record interface of a behaviour of the list, or nullptr when it is gone.
  static const SavedEscalatorPlatform* Saved(const eng::Ref<eng::Behaviour>& platform);

 private:
  void SceneLoaded(eng::Scene& scene, eng::LoadSceneMode mode);
  // Bumped by every initialization, so an earlier one still waiting gives way to the new one.
  unsigned initialization_ = 0;
  eng::Task<> initializing_;
};

}  // namespace beehive
