/*
 * Changes scenes in two steps: a choice stores the target and starts the fade, and a separate call
 * starts loading whatever is stored. The load runs as a sequence that holds back activation until
 * the scene is ready and the minimum time has passed. Once the change is done without failure, the
 * saves are started. The choice must therefore come before LoadSelectedScene.
 */
#include "game/core/flow/scene_load.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/ui_actions.h"
#include "game/ui/screen_overlay_fading.h"
#include "game/persistence/save_system.h"
#include "game/ui/loader_panel.h"

namespace beehive {

ENG_REGISTER(SceneLoad)

namespace {
// Authored controls bind these by name.
[[maybe_unused]] const bool kActions = [] {
  // The member pointer is captured by value, so one handler body serves all three operations on
  // whichever object the control names.
  auto bind = [](const char* name, void (SceneLoad::*op)()) {
    eng::UiActions::Register(name, [name, op](eng::Object& o, const std::string&) {
      if (auto* s = o.GetBehaviour<SceneLoad>()) (s->*op)();
      else eng::log::Warning(std::string(name) + ": '" + o.Path() + "' has no SceneLoad");
    });
  };
  bind("SceneLoad.LoadNextScene", &SceneLoad::LoadNextScene);
  bind("SceneLoad.LoadPreviousScene", &SceneLoad::LoadPreviousScene);
  bind("SceneLoad.LoadSelectedScene", &SceneLoad::LoadSelectedScene);
  return true;
}();
}  // namespace

void SceneLoad::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("nextScene", &SceneLoad::nextScene);
  t.Add("previousScene", &SceneLoad::previousScene);
  t.Add("selectedNextScene", &SceneLoad::selectedNextScene);
  t.Add("minimumLoadTime", &SceneLoad::minimumLoadTime);
  t.Add("screenOverlayFading", &SceneLoad::screenOverlayFading);
  t.Add("sfxSceneLoad", &SceneLoad::sfxSceneLoad);
}

void SceneLoad::Select(const SceneField& scene) {
  selectedNextScene = scene;
  // The fade is optional; without one the choice still counts.
  if (screenOverlayFading) screenOverlayFading->FadeOut();
}

void SceneLoad::LoadNextScene() { Select(nextScene); }

void SceneLoad::LoadPreviousScene() { Select(previousScene); }

void SceneLoad::LoadSelectedScene() {
  // A sound that is already playing is left to run on instead of being started again.
  if (sfxSceneLoad && !sfxSceneLoad->isPlaying()) sfxSceneLoad->Play();
  if (!selectedNextScene.IsSet()) {
    eng::log::Warning("SceneLoad on '" + object().Path() + "': no scene selected");
    return;
  }
  load_.Start(this, LoadSequence(selectedNextScene));
}

// The scene is taken by value because the sequence outlives the call; a later choice cannot alter
// a load under way.
eng::Sequence SceneLoad::LoadSequence(SceneField scene) {
  auto op = world().LoadSceneAsync(scene.SceneName(), eng::LoadSceneMode::Single);
  // Must be set before the first wait, or the new scene could appear before minimumLoadTime is
  // over.
  op->allowSceneActivation = false;
  LoaderPanel::Track(op);
  float elapsed = 0;
  while (true) {
    // Tested ahead of the progress check, so completion is noticed on a later pass than the one
    // that allowed activation.
    if (op->isDone()) {
      // A change that failed saves nothing: the player is still where the old save put them.
      if (!op->failed()) SaveAfterChange().Forget();
      co_return;
    }
    elapsed += world().time.deltaTime;
    // Progress of 0.9 counts as fully ready: 0.45 gives 0.5 and waits. With frames of 0.5 s and a
    // minimum of 2 s, the fourth pass is the earliest that can activate.
    if (op->progress() / 0.9f >= 1.f && elapsed >= minimumLoadTime) op->allowSceneActivation = true;
    co_await eng::NextFrame();
  }
}

// Saves run one after another, each awaited before the next. The load sequence does not wait for
// them, so IsLoading can turn false while they are still going.
eng::Task<> SceneLoad::SaveAfterChange() {
  for (SaveType type : {SaveType::Hero, SaveType::Companion, SaveType::Game, SaveType::BeehiveBeginningLvl})
    co_await SaveSystem::SaveAsynchronously(type);
}

}  // namespace beehive
