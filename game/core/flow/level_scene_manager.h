#pragma once
// The manager every playable level holds: starts the level's music, creates the hero (and companion),
// restores the saved state, streams the level's extra scenes, places and activates the hero and
// uncovers the screen. Other behaviours reach the hero and companion objects through it.
#include <vector>

#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/audio/game_music.h"
#include "game/core/scene_field.h"
#include "game/core/singleton.h"
#include "game/persistence/save_type.h"

namespace beehive {

class MusicManager;

class LevelSceneManager : public Singleton<LevelSceneManager> {
  ENG_BEHAVIOUR(LevelSceneManager)
 public:
  eng::TemplateRef heroTemplate;
  eng::Ref<eng::Object> heroSpawnPoint;
  eng::Ref<eng::Object> heroObject;
  eng::TemplateRef companionTemplate;
  eng::Ref<eng::Object> companionObject;
  std::vector<SceneField> scenesToLoad;
  GameMusic gameMusic = GameMusic::Intro;
  float gameMusicVolume = 1;
  SaveType sceneData = SaveType::Hero;
  SceneField nextLevelScene;
  eng::Ref<MusicManager> musicManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;

  void UpdateMusicOptions(bool isMusicAllowed);
  void FadeMusic(bool fade);

  eng::Task<> InitializeLevel();
  eng::Task<> LoadHeroDataAsync();
  eng::Task<> LoadCompanionDataAsync();
  eng::Task<> LoadSceneDataAsync(SaveType saveType);
  eng::Task<> LoadControlActivatorsAsync();
  eng::Task<> ActivateHeroAsync();

  // The start sequence (kept so tests can tell when the level is ready).
  const eng::Task<>& startSequence() const { return startSequence_; }
  bool IsLevelReady() const { return levelReady_; }

 private:
  eng::Task<> StartSequence();
  eng::Task<> LoadIfSaved(SaveType type, const char* message);
  eng::Vec3 TemplatePosition(const eng::TemplateRef& tmpl) const;
  eng::Task<> startSequence_;
  bool levelReady_ = false;
};

}  // namespace beehive
