#pragma once
// The main menu scene: for a new game it streams in the interface, plays the intro and then shows the
// chapter popup, whose button loads the first level; after the finish it shows the start-over panel.
#include <vector>

#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "engine/tasks/task.h"
#include "game/audio/game_music.h"
#include "game/core/intro_hooks.h"
#include "game/core/scene_field.h"
#include "game/core/singleton.h"

namespace eng {
class TimelineDirector;
}

namespace beehive {

class MusicManager;
class PopUpController;

class MainMenuSceneManager : public Singleton<MainMenuSceneManager, ChapterDisplayBase> {
  ENG_BEHAVIOUR(MainMenuSceneManager)
 public:
  eng::Ref<eng::TimelineDirector> introTimeline;
  eng::Ref<IntroEndBase> introSignalReceiver;
  std::vector<SceneField> scenesToLoad;
  GameMusic gameMusic = static_cast<GameMusic>(0);
  float gameMusicVolume = 1;
  SceneField nextLevelScene;
  eng::Ref<MusicManager> musicManager;
  eng::Ref<PopUpController> popupController;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Start() override;

  eng::Task<> InitializeChapter();
  void DisplayChapter() override;
  void FinalizeCutscene();
  void LoadNextScene(int btnId);
  void UpdateMusicOptions(bool isMusicAllowed);
  void FadeMusic(bool fade);

  const eng::Task<>& startSequence() const { return startSequence_; }

 private:
  eng::Task<> StartSequence();
  eng::Sequence ShowChapter();
  void PlayMenuMusic();

  eng::Task<> startSequence_;
  eng::SequenceHandle chapter_;
};

}  // namespace beehive
