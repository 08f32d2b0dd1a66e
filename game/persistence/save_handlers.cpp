// The save and load handlers of SaveSystem: which manager fills and applies which record member.
// A manager missing from the loaded scenes is reported by name and its member is left as it is.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "game/core/game_manager.h"
#include "game/core/level_scene_manager.h"
#include "game/core/scene_data.h"
#include "game/core/scene_loader.h"
#include "game/persistence/beehive_conveyor_sav_load_manager.h"
#include "game/persistence/beehive_escalator_save_load_manager.h"
#include "game/persistence/beehive_shaft_toggle_switch_save_load_manager.h"
#include "game/persistence/companion_save_load_manager.h"
#include "game/persistence/control_activators_panel_save_load_manager.h"
#include "game/persistence/drag_puzzle_save_load_manager.h"
#include "game/persistence/fish_save_load_manager.h"
#include "game/persistence/game_settings_save_load_manager.h"
#include "game/persistence/gate_save_load_manager.h"
#include "game/persistence/hero_save_load_manager.h"
#include "game/persistence/save_system.h"
#include "game/persistence/vezuviza_save_load_manager.h"

namespace beehive {
namespace {

// Used on the save side: the record member is not refilled, so what it held before is what a later
// write would contain.
void NotSaved(const char* manager, const char* member) {
  eng::log::Warning(std::string(manager) + " not found; " + member + " keeps its earlier values");
}
// Used on the load side: the record has its values, but nothing in the scene receives them.
void NotApplied(const char* manager, const char* member) {
  eng::log::Warning(std::string(manager) + " not found; " + member + " is not applied");
}

// The manager's instance, or nullptr after a warning naming it.
template <class M>
M* Saver(const char* name, const char* member) {
  // Looked up on every call instead of being cached, because managers come and go with their
  // scenes. A null result tells the handler to skip this member.
  M* m = M::instance();
  if (!m) NotSaved(name, member);
  return m;
}
template <class M>
M* Loader(const char* name, const char* member) {
  // Same lookup as Saver, differing in the warning; the caller names the manager because the
  // template has no printable type name.
  M* m = M::instance();
  if (!m) NotApplied(name, member);
  return m;
}

// Goes through GameManager instead of a singleton. The warning names the first link that is
// missing: "GameManager" when there is none, "GameManager.settingsSaveManager" when it exists
// without the manager.
GameSettingsSaveLoadManager* SettingsManager(bool saving, const char* member) {
  GameManager* gm = GameManager::instance();
  GameSettingsSaveLoadManager* s = gm ? gm->settingsSaveManager.get() : nullptr;
  if (!s) {
    const char* who = gm ? "GameManager.settingsSaveManager" : "GameManager";
    saving ? NotSaved(who, member) : NotApplied(who, member);
  }
  return s;
}

// The same two-step lookup for the scene data; the member name is fixed because both callers deal
// with SceneSaveData.
SceneData* CurrentSceneData(bool saving) {
  GameManager* gm = GameManager::instance();
  SceneData* s = gm ? gm->sceneData.get() : nullptr;
  if (!s) {
    const char* who = gm ? "GameManager.sceneData" : "GameManager";
    saving ? NotSaved(who, "SceneSaveData") : NotApplied(who, "SceneSaveData");
  }
  return s;
}

// Shared by the player and default saves, which take the same live fields and differ in the record
// they fill.
void CopySettings(const GameSettingsSaveLoadManager& from, GameSettingsData& to) {
  to.isMusicOn = from.isMusicOn;
  to.isSoundOn = from.isSoundOn;
  to.language = from.language;
}

// Completes at the world's next scene-loaded notification.
eng::Task<> NextSceneLoaded(eng::World& world) {
  // Holds what the listener needs after this function has returned: the task source to complete
  // and the id to remove itself by.
  struct Wait {
    eng::TaskSource<> done;
    int listener = 0;
  };
  // Shared ownership lets the listener's capture keep the state alive until the notification
  // comes.
  auto wait = std::make_shared<Wait>();
  eng::World* w = &world;
  // The id is known only once AddSceneLoadedListener returns, so the lambda reads it from the
  // shared state when it runs.
  wait->listener = w->AddSceneLoadedListener([wait, w](eng::Scene&, eng::LoadSceneMode) {
    // Removed on the first call, which makes the listener one-shot: a second scene load must not
    // complete the same task again.
    w->RemoveSceneLoadedListener(wait->listener);
    wait->done.SetResult();
  });
  return wait->done.GetTask();
}

// A manager destroyed while it applies its record (its scene went away) ends that step only.
eng::Task<> AwaitIgnoringCancel(eng::Task<> task) {
  // Swallows cancellation alone; any other exception still reaches the handler that awaits this.
  try {
    co_await std::move(task);
  } catch (const eng::TaskCanceled&) {
  }
}

// A restored position outside the level's authored bounds (or not a number) is reported with the
// file and the key and replaced by what the object holds now (its authored place, for a first load).
void KeepInsideLevel(SaveType type, const char* key, eng::Vec3& restored, const eng::Vec3& current) {
  LevelSceneManager* level = LevelSceneManager::instance();
  // Without a level scene manager there are no bounds to compare with, so the position passes
  // unchanged.
  if (!level || level->Contains(restored)) return;
  char at[64];
  std::snprintf(at, sizeof at, "(%g, %g)", static_cast<double>(restored.x), static_cast<double>(restored.y));
  eng::log::Error(SaveSystem::GetFileName(type) + ": " + key + " " + at +
                  " is outside the level; the authored place is kept");
  // restored refers to the caller's working copy. With a saved x of 400 in a level that ends at
  // 100, the copy gets the current place and the record still holds 400.
  restored = current;
}

}  // namespace

bool SaveSystem::IsContinuableScene(const std::string& sceneID) {
  GameManager* gm = GameManager::instance();
  SceneLoader* loader = gm ? gm->sceneLoader.get() : nullptr;
  // With no scene loader to ask, the scene is accepted; a loader that exists has the final say.
  return !loader || loader->IsPlayable(sceneID);
}

// ---- save ----

void SaveSystem::HandleSaveHeroData() {
  // The save handlers fill the in-memory records from live managers and do no file work
  // themselves.
  if (auto* m = Saver<HeroSaveLoadManager>("HeroSaveLoadManager", "HeroData")) m->Save(_saveHeroData.HeroData);
}

void SaveSystem::HandleSaveCompanionData() {
  if (auto* m = Saver<CompanionSaveLoadManager>("CompanionSaveLoadManager", "CompanionData"))
    m->Save(_saveCompanionData.CompanionData);
}

void SaveSystem::HandleSaveGameData() {
  // true selects the save wording of the warning.
  if (SceneData* s = CurrentSceneData(true)) s->Save(_saveGameData.SceneSaveData);
}

void SaveSystem::HandleSaveGameSettingsData() {
  if (auto* s = SettingsManager(true, "GameSettingsData")) CopySettings(*s, _saveGameSettingsData.GameSettingsData);
}

void SaveSystem::HendleSaveDefaultGameSettingsData() {
  // Takes the settings as they are at this moment, so whatever is live when this runs becomes the
  // default record.
  if (auto* s = SettingsManager(true, "GameDefaultSettingsData"))
    CopySettings(*s, _saveDefaultGameSettingsData.GameDefaultSettingsData);
}

void SaveSystem::HandleSaveControlActivatorsPanelData() {
  if (auto* m = Saver<ControlActivatorsPanelSaveLoadManager>("ControlActivatorsPanelSaveLoadManager",
                                                             "ControlActivatorsPanelData"))
    m->Save(_saveControlActivatorsPanelData.ControlActivatorsPanelData);
}

void SaveSystem::HandleSaveBeehiveBeginningData() {
  // The two members are filled independently: a missing puzzle manager leaves its part as it was
  // and the gate's part is still updated.
  auto& r = _saveBeehiveBeginningData;
  if (auto* m = Saver<DragPuzzleSaveLoadManager>("DragPuzzleSaveLoadManager", "HoneyDragPuzzleData"))
    m->Save(r.HoneyDragPuzzleData);
  if (auto* m = Saver<GateSaveLoadManager>("GateSaveLoadManager", "BeehiveGatePuzzleData"))
    m->Save(r.BeehiveGatePuzzleData);
}

void SaveSystem::HandleSaveBeehiveShaftConveyorData() {
  // Five managers feed this one record. Each is looked up separately, so a scene that lacks one of
  // them still saves the other four.
  auto& r = _saveBeehiveShaftConveyorData;
  if (auto* m = Saver<FishSaveLoadManager>("FishSaveLoadManager", "FishData")) m->Save(r.FishData);
  if (auto* m = Saver<BeehiveShaftToggleSwitchSaveLoadManager>("BeehiveShaftToggleSwitchSaveLoadManager",
                                                               "BeehiveShaftToggleSwitchData"))
    m->Save(r.BeehiveShaftToggleSwitchData);
  if (auto* m = Saver<VezuvizaSaveLoadManager>("VezuvizaSaveLoadManager", "VezuvizaData")) m->Save(r.VezuvizaData);
  if (auto* m = Saver<BeehiveConveyorSavLoadManager>("BeehiveConveyorSavLoadManager", "BeehiveConveyorData"))
    m->Save(r.BeehiveConveyorData);
  if (auto* m = Saver<BeehiveEscalatorSaveLoadManager>("BeehiveEscalatorSaveLoadManager", "BeehiveEscalatorData"))
    m->Save(r.BeehiveEscalatorData);
}

void SaveSystem::HandleSaveBeehiveSubLvlData() {}

void SaveSystem::HandleSaveBeehiveFinishData() {}

// ---- load ----

eng::Task<> SaveSystem::HandleLoadHeroDataAsync() {
  // Load has done its work when it returns; the frame after it gives the scene time to react
  // before the caller goes on. That frame passes even when the manager is missing.
  if (auto* m = Loader<HeroSaveLoadManager>("HeroSaveLoadManager", "HeroData")) m->Load(_saveHeroData.HeroData);
  co_await eng::NextFrame();
}

eng::Task<> SaveSystem::HandleLoadCompanionDataAsync() {
  if (auto* m = Loader<CompanionSaveLoadManager>("CompanionSaveLoadManager", "CompanionData")) {
    // Works on a copy, so a corrected position is applied without altering the loaded record.
    CompanionData data = _saveCompanionData.CompanionData;
    KeepInsideLevel(SaveType::Companion, "CompanionData.currentPosition", data.currentPosition, m->record.currentPosition);
    // Waited for to its end, unlike the shaft loads below, which are started and left to run.
    co_await AwaitIgnoringCancel(m->Load(data));
  }
}

eng::Task<> SaveSystem::HandleLoadGameDataAsync() {
  SceneData* s = CurrentSceneData(false);
  // Without scene data no scene change starts, so waiting for a scene-loaded notification could
  // hang here.
  if (!s) co_return;
  // Taken before the load, since s may be gone by the time the await returns.
  eng::World& world = s->world();
  // The scene change usually destroys this SceneData along with its scene, which ends its task.
  co_await AwaitIgnoringCancel(s->LoadAsync(_saveGameData.SceneSaveData.SceneID));
  // The listener is added at this call, after the load task has ended or been cancelled, so it is
  // the next notification from then on that completes the wait.
  co_await NextSceneLoaded(world);
}

eng::Task<> SaveSystem::HandleLoadGameSettingsDataAsync() {
  // LoadAsync takes the record by value, so a later change to the static record does not affect a
  // load under way.
  if (auto* s = SettingsManager(false, "GameSettingsData"))
    co_await AwaitIgnoringCancel(s->LoadAsync(_saveGameSettingsData.GameSettingsData));
}

// Applies the defaults through the same LoadAsync, so they overwrite the live settings and are
// announced like a player's own. Nothing is written to the player's settings record here.
eng::Task<> SaveSystem::HandleLoadDefaultGameSettingsDataAsync() {
  if (auto* s = SettingsManager(false, "GameDefaultSettingsData"))
    co_await AwaitIgnoringCancel(s->LoadAsync(_saveDefaultGameSettingsData.GameDefaultSettingsData));
}

eng::Task<> SaveSystem::HandleLoadControlActivatorsPanelDataAsync() {
  if (auto* m = Loader<ControlActivatorsPanelSaveLoadManager>("ControlActivatorsPanelSaveLoadManager",
                                                              "ControlActivatorsPanelData"))
    m->Load(_saveControlActivatorsPanelData.ControlActivatorsPanelData);
  // Load is a plain call here, so the task completes without waiting for a frame.
  co_return;
}

eng::Task<> SaveSystem::HandleLoadBeehiveBeginningDataAsync() {
  const auto& r = _saveBeehiveBeginningData;
  if (auto* m = Loader<DragPuzzleSaveLoadManager>("DragPuzzleSaveLoadManager", "HoneyDragPuzzleData")) {
    // The puzzle record is copied because its key position may be replaced; the gate record holds
    // no position and is passed as it is.
    HoneyDragPuzzleData data = r.HoneyDragPuzzleData;
    KeepInsideLevel(SaveType::BeehiveBeginningLvl, "HoneyDragPuzzleData.puzzleKeyPosition", data.puzzleKeyPosition,
                    m->record.puzzleKeyPosition);
    m->Load(data);
  }
  if (auto* m = Loader<GateSaveLoadManager>("GateSaveLoadManager", "BeehiveGatePuzzleData"))
    m->Load(r.BeehiveGatePuzzleData);
  // One frame for both parts together, also when neither manager was found.
  co_await eng::NextFrame();
}

eng::Task<> SaveSystem::HandleLoadBeehiveShaftConveyorDataAsync() {
  const auto& r = _saveBeehiveShaftConveyorData;
  // Names the file in the reports about positions outside the level.
  constexpr SaveType kShaft = SaveType::BeehiveShaftConveyorLvl;
  if (auto* m = Loader<FishSaveLoadManager>("FishSaveLoadManager", "FishData")) {
    FishData data = r.FishData;
    KeepInsideLevel(kShaft, "FishData.fishPosition", data.fishPosition, m->record.fishPosition);
    // Started and not awaited, as are the other four loads here. They overlap, and none may rely
    // on another having finished.
    m->Load(data).Forget();
  }
  if (auto* m = Loader<BeehiveShaftToggleSwitchSaveLoadManager>("BeehiveShaftToggleSwitchSaveLoadManager",
                                                                "BeehiveShaftToggleSwitchData"))
    m->Load(r.BeehiveShaftToggleSwitchData).Forget();
  if (auto* m = Loader<VezuvizaSaveLoadManager>("VezuvizaSaveLoadManager", "VezuvizaData")) {
    VezuvizaData data = r.VezuvizaData;
    // The fallback is the manager's own record, so the check has to come before Load, which is
    // handed the corrected copy.
    KeepInsideLevel(kShaft, "VezuvizaData.vezuvizaPosition", data.vezuvizaPosition, m->record.vezuvizaPosition);
    m->Load(data).Forget();
  }
  if (auto* m = Loader<BeehiveConveyorSavLoadManager>("BeehiveConveyorSavLoadManager", "BeehiveConveyorData"))
    m->Load(r.BeehiveConveyorData).Forget();
  // The platform position is checked like those of the fish and the vezuviza; the toggle switch
  // and conveyor records go in without a check.
  if (auto* m = Loader<BeehiveEscalatorSaveLoadManager>("BeehiveEscalatorSaveLoadManager", "BeehiveEscalatorData")) {
    BeehiveEscalatorData data = r.BeehiveEscalatorData;
    KeepInsideLevel(kShaft, "BeehiveEscalatorData.escalatorPlatformPosition", data.escalatorPlatformPosition,
                    m->record.escalatorPlatformPosition);
    m->Load(data).Forget();
  }
  // Ends after one frame whether or not the five loads are done, so a caller must not take
  // completion to mean that they are.
  co_await eng::NextFrame();
}

eng::Task<> SaveSystem::HandleLoadBeehiveSubLvlDataAsync() { co_return; }

eng::Task<> SaveSystem::HandleLoadBeehiveFinishDataAsync() { co_return; }

}  // namespace beehive
