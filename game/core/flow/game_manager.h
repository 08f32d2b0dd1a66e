#pragma once
// The persistent manager that starts or continues play, changes levels behind the loader, and holds
// the shared services other behaviours reach through it.
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/tasks/task.h"
#include "engine/ui/canvas.h"
#include "game/audio/sfx_categories.h"
#include "game/core/persistent_singleton.h"
#include "game/core/scene_field.h"
#include "game/persistence/level_arrival.h"

namespace beehive {

class MusicManager;
class SFXManager;
class GameSettingsSaveLoadManager;
class SceneLoader;
class SceneData;
class ScreenOverlayFading;

class GameManager : public PersistentSingleton<GameManager> {
  ENG_BEHAVIOUR(GameManager)
 public:
  eng::Ref<MusicManager> musicManager;
  eng::Ref<SFXManager> sfxManager;
  eng::Ref<SceneLoader> sceneLoader;
  SceneField startLevelScene;
  // Where play goes on when the game file cannot be read: the first level (the menu would have
  // nothing to show a game that is not new).
  SceneField firstLevelScene;
  eng::Ref<ScreenOverlayFading> screenOverlayCanvas;
  eng::Ref<eng::Canvas> overlay;
  eng::Ref<eng::Canvas> loader;
  eng::Ref<eng::Object> startOverPanel;
  UI_SFX btnSfxName = UI_SFX::Button;
  float btnSfxVolume = 1;
  float btnSfxPitch = 1;
  eng::Ref<GameSettingsSaveLoadManager> settingsSaveManager;
  eng::Ref<eng::Camera> mainCameraReference;
  eng::Ref<eng::Object> mainCameraLightReference;
  eng::TemplateRef cursorClickedVFX;
  eng::TemplateRef cursorJumpedVFX;
  eng::TemplateRef cursorSecondaryClickVFX;
  eng::Ref<SceneData> sceneData;
  bool isReturningToMainMenu = false;

  // The authored camera, else the scene's camera tagged "MainCamera" (each scene brings its own).
  static eng::Camera* MainCamera() { return mainCamera_ ? mainCamera_.get() : eng::Camera::Main(); }
  static eng::Object* mainCameraLight() { return mainCameraLight_.get(); }
  static inline bool isNewGame = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  // The managers it takes from its own object at start-up.
  static void DeclareRequires(eng::RequireTable& t);
  static void DeclareStatics(eng::StaticTable& t) { t.Add("isNewGame", &GameManager::isNewGame); }

  void Awake() override;
  void Start() override;

  void StartNewGame();
  // Back into the saved level from the menu (a new game when there is none).
  void ContinueGame();
  // A level of the level select, fresh: behind the loader, the files a hero arriving from the level
  // before brings replace the run's, then the level loads. Should they not be written, the start-over
  // panel shows again and the saved game stays as it was.
  void StartLevel(LevelArrivalFiles arrival);
  eng::Task<> NewGame(SceneField scene);
  void LoadScene(SceneField levelScene);
  eng::Task<> VisualizeLoader();
  void HandleSecondaryTap(eng::Vec3 position);
  void ButtonClick();

  // The start sequence run on the first frame (kept so tests and the app can see when it is over).
  const eng::Task<>& startSequence() const { return startSequence_; }

 private:
  eng::Task<> StartSequence();
  eng::Task<> StartNewGameAsync();
  eng::Task<> ContinueGameAsync();
  eng::Task<> StartLevelAsync(LevelArrivalFiles arrival);
  eng::Task<> LoadSceneAsync(SceneField levelScene);
  eng::Task<> LoadReplacingAll(SceneField scene);

  static inline eng::Ref<eng::Camera> mainCamera_;
  static inline eng::Ref<eng::Object> mainCameraLight_;
  eng::Task<> startSequence_;
};

}  // namespace beehive
