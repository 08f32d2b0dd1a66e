/*
 * Runs the menu from StartSequence, which subscribes to button and music events, then deals with a
 * return from a finished game and with a new game. A new game streams in its scenes and plays the
 * intro timeline. DisplayChapter later stops that timeline and shows the chapter popup, and
 * ShowChapter keeps the popup controller so LoadNextScene can tell the popup's button from other
 * clicks. The static isNewGame flag on the game manager steers this path and is cleared once the
 * chapter is shown.
 */
#include "game/core/flow/main_menu_scene_manager.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/timeline/timeline_director.h"
#include "game/audio/music_manager.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/ui_manager.h"
#include "game/core/game_events.h"
#include "game/persistence/game_settings_save_load_manager.h"
#include "game/ui/screen_overlay_fading.h"
#include "game/ui/in_game_btn.h"
#include "game/ui/pop_up_controller.h"

namespace beehive {

ENG_REGISTER(MainMenuSceneManager)

namespace {
// An unset canvas is skipped, so callers need not test each reference.
void ShowCanvas(const eng::Ref<eng::Canvas>& c, bool on) {
  if (c) c->object().SetActive(on);
}
}  // namespace

void MainMenuSceneManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("introTimeline", &MainMenuSceneManager::introTimeline);
  t.Add("introSignalReceiver", &MainMenuSceneManager::introSignalReceiver);
  t.Add("scenesToLoad", &MainMenuSceneManager::scenesToLoad);
  t.Add("gameMusic", &MainMenuSceneManager::gameMusic);
  t.Add("gameMusicVolume", &MainMenuSceneManager::gameMusicVolume);
  t.Add("nextLevelScene", &MainMenuSceneManager::nextLevelScene);
}

void MainMenuSceneManager::Start() {
  // Keeps a duplicate manager from subscribing to the same events and running the intro twice.
  if (!IsRegisteredInstance()) return;
  startSequence_ = StartSequence();
}

void MainMenuSceneManager::PlayMenuMusic() {
  if (!musicManager) return;
  // A player who switched music off hears none in the menu either.
  GameManager* gm = GameManager::instance();
  // Only a settings manager that says off keeps the menu silent; with none present the music
  // plays, unlike in a level.
  if (gm && gm->settingsSaveManager && !gm->settingsSaveManager->isMusicOn) return;
  musicManager->PlayGameMusic(gameMusic, gameMusicVolume, true);
}

eng::Task<> MainMenuSceneManager::StartSequence() {
  GameEvents* hub = GameEvents::current();
  if (hub) hub->onBtnClick.Subscribe(this, &MainMenuSceneManager::LoadNextScene, eng::Until::Destroyed);
  if (eng::Camera* cam = GameManager::MainCamera()) cam->object().SetPosition({0, 0, -10});
  GameManager* gm = GameManager::instance();
  // Must come before either PlayMenuMusic call, which returns at once without a music manager.
  if (gm) musicManager = gm->musicManager;
  if (hub) hub->onMusicAllowed.Subscribe(this, &MainMenuSceneManager::UpdateMusicOptions, eng::Until::Destroyed);
  if (gm && gm->isReturningToMainMenu) {
    ShowCanvas(gm->loader, false);
    if (gm->startOverPanel) gm->startOverPanel->SetActive(true);
    // Uncover the menu behind the panel rather than leaving it on a black screen.
    if (gm->screenOverlayCanvas) gm->screenOverlayCanvas->FadeIn();
    PlayMenuMusic();
    // The game manager outlives this scene, so the flag is cleared here or the next visit to the
    // menu would show the start-over panel again.
    gm->isReturningToMainMenu = false;
  }
  if (GameManager::isNewGame) {
    eng::log::Message("This is a new game");
    co_await InitializeChapter();
    PlayMenuMusic();
  }
}

eng::Task<> MainMenuSceneManager::InitializeChapter() {
  eng::Ref<MainMenuSceneManager> self = this;
  for (const SceneField& scene : scenesToLoad) {
    if (!self) co_return;
    // Unset entries and scenes already open are passed over, so no scene is added a second time.
    if (!scene.IsSet() || world().GetSceneByName(scene.SceneName())) continue;
    eng::log::Message("Loading scene: " + scene.SceneName());
    co_await world().LoadSceneAsync(scene.SceneName(), eng::LoadSceneMode::Additive);
  }
  // The loads above may outlast this object, so it is checked again before its timeline is used.
  if (!self) co_return;
  if (UIManager* ui = UIManager::instance()) {
    if (ui->hudBottomBtns) ui->hudBottomBtns->SetActive(true);
    if (ui->hudTopBtns) ui->hudTopBtns->SetActive(false);
  }
  // Both covers go before the timeline plays, so the intro is visible from its beginning.
  if (GameManager* gm = GameManager::instance()) {
    ShowCanvas(gm->loader, false);
    ShowCanvas(gm->overlay, false);
  }
  if (introTimeline) {
    introTimeline->RebuildGraph();
    introTimeline->Play();  // from the start
  }
  eng::log::Message("Scene fully loaded and activated!");
}

void MainMenuSceneManager::DisplayChapter() {
  if (introTimeline) introTimeline->Stop();
  chapter_.Start(this, ShowChapter());
}

// Finds the popup controller on the interface manager's own object. Until this has run,
// LoadNextScene has no controller and ignores all clicks.
eng::Sequence MainMenuSceneManager::ShowChapter() {
  UIManager* ui = UIManager::instance();
  popupController = ui ? ui->object().GetBehaviour<PopUpController>() : nullptr;
  if (popupController) popupController->DisplayPopUp(popupController->chapterWaxmoorPopup.get());
  else eng::log::Warning("MainMenuSceneManager: no PopUpController on the interface manager");
  // Cleared even when no popup was found, so a later menu start does not replay the intro.
  GameManager::isNewGame = false;
  co_await eng::NextFrame();
}

void MainMenuSceneManager::FinalizeCutscene() {
  if (introSignalReceiver) introSignalReceiver->IntroEnd();
}

// Hears every button click in the game, so it compares ids: if the popup's button has id 7, a
// click with id 3 is ignored.
void MainMenuSceneManager::LoadNextScene(int btnId) {
  if (!popupController || !popupController->chapterWaxmoorPopup) return;
  auto* btn = popupController->chapterWaxmoorPopup->GetBehaviourInChildren<InGameBtn>(true);
  if (!btn || btn->id != btnId) return;
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  // The covers go up and the music is paused before the load is requested, so the menu is hidden
  // while the level replaces it.
  ShowCanvas(gm->overlay, true);
  ShowCanvas(gm->loader, true);
  FadeMusic(true);
  gm->LoadScene(nextLevelScene);
}

void MainMenuSceneManager::UpdateMusicOptions(bool isMusicAllowed) {
  if (!isMusicAllowed || !musicManager) return;
  if (GameManager::isNewGame) {
    if (!musicManager->isMusicOn) musicManager->PlayGameMusic(gameMusic, gameMusicVolume, true);
    else musicManager->PauseGameMusic(gameMusic, gameMusicVolume);
  } else if (musicManager->isMusicOn) {
    musicManager->PauseGameMusic(gameMusic, gameMusicVolume);
  }
}

// Passing false does nothing; it does not resume the music.
void MainMenuSceneManager::FadeMusic(bool fade) {
  if (fade && musicManager && musicManager->isMusicOn) musicManager->PauseGameMusic(gameMusic, gameMusicVolume);
}

}  // namespace beehive
