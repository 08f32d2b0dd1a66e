/*
 * Runs the start-up, level changes and new, continued or selected games, and lends its managers to
 * other code through the service slots. Start launches a task that covers the screen, settles the
 * settings, then loads the game file or starts a new game. Level changes cover the screen through
 * VisualizeLoader, and those that know their scene finish in LoadReplacingAll; continuing finishes
 * by loading the game save instead. The instance is registered in Awake, and the slots and actions
 * look it up on each call.
 */
#include "game/core/flow/game_manager.h"

#include <exception>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/ui_actions.h"
#include "engine/tasks/awaitables.h"
#include "game/audio/music_manager.h"
#include "game/audio/sfx_manager.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/core/flow/scene_data.h"
#include "game/core/services.h"
#include "game/core/flow/scene_loader.h"
#include "game/ui/screen_overlay_fading.h"
#include "game/persistence/game_settings_save_load_manager.h"
#include "game/persistence/save_system.h"
#include "game/ui/loader_panel.h"
#include "game/core/flow/ui_manager.h"

namespace beehive {

namespace {
// Authored controls bind these by name.
[[maybe_unused]] const bool kActions = [] {
  // Registration happens during static initialisation, before any game manager exists, so each
  // handler looks the instance up when it is triggered and does nothing without one.
  eng::UiActions::Register("GameManager.ButtonClick", [](eng::Object&, const std::string&) {
    if (GameManager* gm = GameManager::instance()) gm->ButtonClick();
  });
  eng::UiActions::Register("GameManager.LoadScene", [](eng::Object&, const std::string& scene) {
    if (GameManager* gm = GameManager::instance()) gm->LoadScene(SceneField{scene});
  });
  eng::UiActions::Register("GameManager.StartNewGame", [](eng::Object&, const std::string&) {
    if (GameManager* gm = GameManager::instance()) gm->StartNewGame();
  });
  eng::UiActions::Register("GameManager.ContinueGame", [](eng::Object&, const std::string&) {
    if (GameManager* gm = GameManager::instance()) gm->ContinueGame();
  });
  return true;
}();

// The services other behaviours reach without knowing the game manager.
[[maybe_unused]] const bool kServices = [] {
  ServiceSlots& s = Services();
  s.gameManagerPresent = [] { return GameManager::instance() != nullptr; };
  s.mainCameraLight = [] { return GameManager::mainCameraLight(); };
  s.sfx = []() -> SFXManager* {
    GameManager* gm = GameManager::instance();
    if (!gm) return nullptr;
    // Awake registers the instance before it fills sfxManager, so a request in between is answered
    // from the object itself.
    if (gm->sfxManager) return gm->sfxManager.get();
    return gm->object().GetBehaviour<SFXManager>();
  };
  s.music = []() -> MusicManager* {
    GameManager* gm = GameManager::instance();
    return gm ? gm->musicManager.get() : nullptr;
  };
  s.settings = []() -> GameSettingsSaveLoadManager* {
    GameManager* gm = GameManager::instance();
    return gm ? gm->settingsSaveManager.get() : nullptr;
  };
  // Hands out the address of the live flag, so a reader sees later changes; the pointer is good
  // only while the settings manager exists. Null means there is no setting to ask.
  s.soundOn = []() -> const bool* {
    GameManager* gm = GameManager::instance();
    return gm && gm->settingsSaveManager ? &gm->settingsSaveManager->isSoundOn : nullptr;
  };
  s.sceneLoader = []() -> SceneLoader* {
    GameManager* gm = GameManager::instance();
    return gm ? gm->sceneLoader.get() : nullptr;
  };
  s.sceneData = []() -> SceneData* {
    GameManager* gm = GameManager::instance();
    return gm ? gm->sceneData.get() : nullptr;
  };
  s.mainCamera = [] { return GameManager::MainCamera(); };
  s.overlay = []() -> ScreenOverlayFading* {
    GameManager* gm = GameManager::instance();
    return gm ? gm->screenOverlayCanvas.get() : nullptr;
  };
  s.cursorClickedVFX = []() -> const eng::TemplateRef* {
    GameManager* gm = GameManager::instance();
    return gm ? &gm->cursorClickedVFX : nullptr;
  };
  s.cursorJumpedVFX = []() -> const eng::TemplateRef* {
    GameManager* gm = GameManager::instance();
    return gm ? &gm->cursorJumpedVFX : nullptr;
  };
  // The result says whether a game manager took the request, not whether the level loaded: the
  // load carries on after the return.
  s.loadLevel = [](const SceneField& scene) {
    GameManager* gm = GameManager::instance();
    if (gm) gm->LoadScene(scene);
    return gm != nullptr;
  };
  s.continueGame = [] {
    GameManager* gm = GameManager::instance();
    if (gm) gm->ContinueGame();
    return gm != nullptr;
  };
  s.startLevel = [](const LevelArrivalFiles& arrival) {
    GameManager* gm = GameManager::instance();
    if (gm) gm->StartLevel(arrival);
    return gm != nullptr;
  };
  s.setReturningToMainMenu = [] {
    GameManager* gm = GameManager::instance();
    if (gm) gm->isReturningToMainMenu = true;
    return gm != nullptr;
  };
  return true;
}();
}  // namespace

ENG_REGISTER(GameManager)

void GameManager::DeclareRequires(eng::RequireTable& t) {
  t.Add<SFXManager>("SFXManager");
  t.Add<MusicManager>("MusicManager");
  t.Add<GameSettingsSaveLoadManager>("GameSettingsSaveLoadManager");
}

// The sound, music and settings managers are not in this table, as Awake fetches them from the
// same object.
void GameManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("startLevelScene", &GameManager::startLevelScene);
  t.Add("firstLevelScene", &GameManager::firstLevelScene);
  t.Add("screenOverlayCanvas", &GameManager::screenOverlayCanvas);
  t.Add("overlay", &GameManager::overlay);
  t.Add("loader", &GameManager::loader);
  t.Add("startOverPanel", &GameManager::startOverPanel);
  t.Add("btnSfxName", &GameManager::btnSfxName);
  t.Add("btnSfxVolume", &GameManager::btnSfxVolume);
  t.Add("btnSfxPitch", &GameManager::btnSfxPitch);
  t.Add("mainCameraReference", &GameManager::mainCameraReference);
  t.Add("mainCameraLightReference", &GameManager::mainCameraLightReference);
  t.Add("cursorClickedVFX", &GameManager::cursorClickedVFX);
  t.Add("cursorJumpedVFX", &GameManager::cursorJumpedVFX);
  t.Add("cursorSecondaryClickVFX", &GameManager::cursorSecondaryClickVFX);
  t.Add("isReturningToMainMenu", &GameManager::isReturningToMainMenu);
}

void GameManager::Awake() {
  // The base call comes first because it settles which instance is registered, which the next
  // check relies on.
  PersistentSingleton<GameManager>::Awake();
  if (!IsRegisteredInstance()) return;  // a second game manager removes itself
  eng::log::Message("GameManager awake on: " + object().name);
  // The camera and its light are replaced only when a reference is set, so an unset one leaves the
  // earlier value in place.
  if (mainCameraReference) mainCamera_ = mainCameraReference;
  if (mainCameraLightReference) mainCameraLight_ = mainCameraLightReference;
  sfxManager = object().GetBehaviour<SFXManager>();
  musicManager = object().GetBehaviour<MusicManager>();
  settingsSaveManager = object().GetBehaviour<GameSettingsSaveLoadManager>();
  // Without a SceneLoader on this object, a reference that is already set is kept.
  if (SceneLoader* own = object().GetBehaviour<SceneLoader>()) sceneLoader = own;
  if (screenOverlayCanvas) screenOverlayCanvas->FadeOut();
}

void GameManager::Start() {
  if (!IsRegisteredInstance()) return;
  startSequence_ = StartSequence();
}

eng::Task<> GameManager::StartSequence() {
  try {
    co_await VisualizeLoader();
    // The first run puts the defaults into the live settings and saves them. This must come before
    // the settings are loaded below, because the defaults file is the fallback there.
    if (!SaveSystem::DataFileExists(SaveType::GameDefaultSettings)) {
      if (settingsSaveManager) {
        settingsSaveManager->isMusicOn = true;
        settingsSaveManager->isSoundOn = true;
        settingsSaveManager->language = "en";
      } else {
        eng::log::Error("GameManager on '" + object().name + "': no GameSettingsSaveLoadManager beside it");
      }
      co_await SaveSystem::SaveAsynchronously(SaveType::GameDefaultSettings);
    }
    // The next check is not an else of this one: loading can set a bad file aside, so the file has
    // to be looked for again afterwards.
    if (SaveSystem::DataFilePresent(SaveType::GameSettings)) co_await SaveSystem::LoadAsync(SaveType::GameSettings);
    // A settings file that could not be read was set aside: the defaults are announced instead.
    if (!SaveSystem::DataFileExists(SaveType::GameSettings)) co_await SaveSystem::LoadAsync(SaveType::GameDefaultSettings);
    // Only a game file that is not there at all starts a new game (which deletes the other progress);
    // a folder or anything else in its place is an unreadable game file.
    if (SaveSystem::DataFilePresent(SaveType::Game)) {
      eng::log::Message("Loading last visited scene");
      isNewGame = false;
      co_await SaveSystem::LoadAsync(SaveType::Game);
      // This can be asked only after the load has tried the file. After a good read, nothing more
      // is requested here.
      if (SaveSystem::WasUnreadable(SaveType::Game)) {
        // Reported and set aside where possible, with no good backup. A new game would delete the
        // player's other progress, so go on in the first level and let it restore what it can.
        const SceneField& goOn = firstLevelScene.IsSet() ? firstLevelScene : startLevelScene;
        eng::log::Warning("The game save file could not be read; continuing in " + goOn.SceneName());
        co_await LoadSceneAsync(goOn);
      }
    } else {
      // Runs as a task of its own, so the start-up ends here without waiting for the reset and the
      // scene load.
      StartNewGame();
    }
  } catch (const std::exception& e) {
    // A failing step ends the start-up; the game keeps running on what is loaded.
    eng::log::Error(std::string("GameManager start-up stopped: ") + e.what());
  }
}

// Waits out the fade before showing the loader, so it appears on a covered screen. The wait is cut
// to whole milliseconds: a fadeDuration of 1.2345 becomes 1234 and waits 1.234 seconds. Without an
// overlay the wait is zero and the loader is still shown.
eng::Task<> GameManager::VisualizeLoader() {
  float seconds = 0;
  if (screenOverlayCanvas) {
    screenOverlayCanvas->FadeOut();
    // Whole milliseconds, as the fade's length is meant to be read.
    seconds = static_cast<float>(static_cast<long long>(screenOverlayCanvas->fadeDuration * 1000.f)) / 1000.f;
  } else {
    eng::log::Error("GameManager on '" + object().name + "': screenOverlayCanvas is not set");
  }
  co_await eng::WaitSeconds(seconds);
  if (loader) loader->object().SetActive(true);
}

void GameManager::StartNewGame() {
  if (startOverPanel) startOverPanel->SetActive(false);
  StartNewGameAsync().Forget();
}

void GameManager::ContinueGame() {
  if (startOverPanel) startOverPanel->SetActive(false);
  ContinueGameAsync().Forget();
}

eng::Task<> GameManager::ContinueGameAsync() {
  // With no game file to continue from, this turns into a new game, including its deletion of old
  // progress.
  if (!SaveSystem::DataFileExists(SaveType::Game)) {
    co_await StartNewGameAsync();
    co_return;
  }
  eng::log::Message("Loading last visited scene");
  isNewGame = false;
  // The screen is covered before the save is read, so what the load changes is not seen happening.
  co_await VisualizeLoader();
  co_await SaveSystem::LoadAsync(SaveType::Game);
}

void GameManager::StartLevel(LevelArrivalFiles arrival) {
  if (startOverPanel) startOverPanel->SetActive(false);
  StartLevelAsync(std::move(arrival)).Forget();
}

// The arrival is taken by value so the coroutine owns its copy across the awaits; StartLevel has
// returned long before the last one.
eng::Task<> GameManager::StartLevelAsync(LevelArrivalFiles arrival) {
  isNewGame = false;
  eng::log::Message("Starting level " + arrival.level);
  if (UIManager* ui = UIManager::instance()) ui->isGameInteractionAllowed = false;
  co_await VisualizeLoader();
  try {
    // The arrival has to be written before the level loads. If writing fails, the handler hides
    // the loader, brings the panel back and uncovers the screen, and no scene change is requested.
    co_await WriteLevelArrivalAsync(arrival);
  } catch (const std::exception& e) {
    eng::log::Error("The level select could not start " + arrival.level + ": " + e.what());
    if (loader) loader->object().SetActive(false);
    if (startOverPanel) startOverPanel->SetActive(true);
    if (screenOverlayCanvas) screenOverlayCanvas->FadeIn();
    co_return;
  }
  // Set only once the arrival is written, and before the load, so the new level can read where the
  // hero came from.
  LevelSceneManager::leftLevel = arrival.fromLevel;
  SceneField level{arrival.level};
  co_await LoadReplacingAll(std::move(level));
}

eng::Task<> GameManager::StartNewGameAsync() {
  isNewGame = true;
  eng::log::Message("Starting new game in the Game Manager");
  co_await NewGame(startLevelScene);
  eng::log::Message("Reset game: game reset");
}

// Covers the screen, deletes the progress files, pauses, then loads the scene. Deleting must come
// before the load, or the new level could pick up the old progress.
eng::Task<> GameManager::NewGame(SceneField scene) {
  co_await VisualizeLoader();
  // Settings files and the finished-game file stay.
  for (SaveType type : {SaveType::Game, SaveType::Hero, SaveType::Companion, SaveType::ControlActivatorsPanel,
                        SaveType::BeehiveBeginningLvl, SaveType::BeehiveShaftConveyorLvl, SaveType::BeehiveSubLvl})
    SaveSystem::DeleteDataFile(type);
  eng::log::Message("Reset game: Files deleted");
  // This pause comes on top of the fade, so the covered screen lasts at least two seconds longer
  // than in LoadScene.
  co_await eng::WaitSeconds(2.0f);
  eng::log::Message("Reset game: 2 sec passed");
  // Only a report: the load goes ahead even if the file is still there.
  if (SaveSystem::DataFileExists(SaveType::BeehiveBeginningLvl))
    eng::log::Message("Reset game: Beehive lvl data still exists");
  co_await LoadReplacingAll(scene);
}

void GameManager::LoadScene(SceneField levelScene) { LoadSceneAsync(std::move(levelScene)).Forget(); }

eng::Task<> GameManager::LoadSceneAsync(SceneField levelScene) {
  // From the start of a level change no touch acts on the level being left.
  if (UIManager* ui = UIManager::instance()) ui->isGameInteractionAllowed = false;
  // The old level stays loaded until the fade time has passed, so the swap happens behind the
  // covered screen.
  co_await VisualizeLoader();
  co_await LoadReplacingAll(levelScene);
}

eng::Task<> GameManager::LoadReplacingAll(SceneField scene) {
  // An unset scene ends the task with an error and leaves the current scene loaded.
  if (!scene.IsSet()) {
    eng::log::Error("GameManager on '" + object().name + "': no scene to load");
    co_return;
  }
  // Single mode replaces the loaded scenes instead of adding to them.
  auto op = world().LoadSceneAsync(scene.SceneName(), eng::LoadSceneMode::Single);
  // The loader panel gets the operation before the await, while there is still progress to follow;
  // after it the load would be over.
  LoaderPanel::Track(op);
  co_await op;
}

void GameManager::HandleSecondaryTap(eng::Vec3 position) {
  UIManager* ui = UIManager::instance();
  // Without a UI manager the tap is ignored, just as when interaction is switched off during a
  // level change.
  if (!ui || !ui->isGameInteractionAllowed) return;
  // Effect and sound are independent: with no effect authored the tap is still heard, and with no
  // SFXManager it is still seen.
  if (cursorSecondaryClickVFX.IsSet()) world().Instantiate(cursorSecondaryClickVFX, position, 0);
  if (sfxManager) sfxManager->PlayGeneralSFX(GeneralSFX::SecondaryClick, 1, 1, 0, false);
}

// Sound, volume and pitch come from the authored fields, and a missing SFXManager costs the sound
// and logs a warning.
void GameManager::ButtonClick() {
  if (sfxManager) sfxManager->PlayUISFX(btnSfxName, btnSfxVolume, btnSfxPitch, 0, false);
  else eng::log::Warning("GameManager on '" + object().name + "': no SFXManager beside it for the button sound");
}

}  // namespace beehive
