#pragma once
// A scene change with a fade and a shortest loading time, followed by saving the hero and the game.
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "engine/tasks/task.h"
#include "game/core/scene_field.h"

namespace beehive {

class ScreenOverlayFading;

class SceneLoad : public eng::Behaviour {
  ENG_BEHAVIOUR(SceneLoad)
 public:
  SceneField nextScene;
  SceneField previousScene;
  SceneField selectedNextScene;
  float minimumLoadTime = 2;
  eng::Ref<ScreenOverlayFading> screenOverlayFading;
  eng::Ref<eng::AudioSource> sfxSceneLoad;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  // Choose the scene and start covering the screen; neither starts the change.
  void LoadNextScene();
  void LoadPreviousScene();
  void LoadSelectedScene();

  bool IsLoading() const { return load_.IsRunning(); }

 private:
  void Select(const SceneField& scene);
  eng::Sequence LoadSequence(SceneField scene);
  eng::Task<> SaveAfterChange();
  eng::SequenceHandle load_;
};

}  // namespace beehive
