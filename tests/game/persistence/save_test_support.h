#pragma once
// A world holding every save manager, known values for every record, and a way to run tasks to the end.
#include "support/files.h"
#include "support/world_harness.h"
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/tasks/task.h"
#include "game/core/game_events.h"
#include "game/core/services.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/scene_data.h"
#include "game/persistence/beehive_conveyor_sav_load_manager.h"
#include "game/persistence/beehive_escalator_save_load_manager.h"
#include "game/persistence/beehive_log_save_load_manager.h"
#include "game/persistence/beehive_shaft_toggle_switch_save_load_manager.h"
#include "game/persistence/companion_save_load_manager.h"
#include "game/ui/control_activators_panel_save_load_manager.h"
#include "game/persistence/drag_puzzle_save_load_manager.h"
#include "game/persistence/fish_save_load_manager.h"
#include "game/persistence/game_settings_save_load_manager.h"
#include "game/persistence/gate_save_load_manager.h"
#include "game/persistence/hero_save_load_manager.h"
#include "game/persistence/save_system.h"
#include "game/persistence/vezuviza_save_load_manager.h"
#include "game/input/input_ui_panel_controller.h"

namespace save_test {

namespace fs = std::filesystem;

using beehive_test::ReadFile;
using beehive_test::WriteFile;
using TempDir = beehive_test::TempDir;

// Puts every record back to its defaults, so tests do not see each other's values.
inline void ResetRecords() {
  using beehive::SaveSystem;
  SaveSystem::_saveHeroData = {};
  SaveSystem::_saveCompanionData = {};
  SaveSystem::_saveGameData = {};
  SaveSystem::_saveGameSettingsData = {};
  SaveSystem::_saveDefaultGameSettingsData = {};
  SaveSystem::_saveControlActivatorsPanelData = {};
  SaveSystem::_saveBeehiveBeginningData = {};
  SaveSystem::_saveBeehiveShaftConveyorData = {};
  SaveSystem::_saveBeehiveSubLvlData = {};
  SaveSystem::_saveBeehiveFinishData = {};
}

// Every manager the handlers reach, each on its own object of the active scene.
struct Managers {
  beehive::HeroSaveLoadManager* hero = nullptr;
  beehive::CompanionSaveLoadManager* companion = nullptr;
  beehive::ControlActivatorsPanelSaveLoadManager* panel = nullptr;
  beehive::InputUIPanelController* panelController = nullptr;
  beehive::DragPuzzleSaveLoadManager* drag = nullptr;
  beehive::GateSaveLoadManager* gate = nullptr;
  beehive::FishSaveLoadManager* fish = nullptr;
  beehive::BeehiveShaftToggleSwitchSaveLoadManager* toggle = nullptr;
  beehive::VezuvizaSaveLoadManager* vezuviza = nullptr;
  beehive::BeehiveConveyorSavLoadManager* conveyor = nullptr;
  beehive::BeehiveEscalatorSaveLoadManager* escalator = nullptr;
  beehive::BeehiveLogSaveLoadManager* log = nullptr;
  beehive::GameManager* game = nullptr;
  beehive::GameSettingsSaveLoadManager* settings = nullptr;
  beehive::SceneData* scene = nullptr;
  // What the gate manager's last load raised on the hub (the gate mechanics apply it).
  std::shared_ptr<std::optional<bool>> gateSolvedRaised = std::make_shared<std::optional<bool>>();

  template <class T>
  static T* Add(eng::World& w, const char* name) {
    return w.CreateObject(name)->AddBehaviour<T>();
  }

  explicit Managers(eng::World& w) {
    hero = Add<beehive::HeroSaveLoadManager>(w, "Hero");
    companion = Add<beehive::CompanionSaveLoadManager>(w, "Companion");
    // The control panel the panel manager reads: shown, its icons never started (the heard map counts).
    panelController = Add<beehive::InputUIPanelController>(w, "PanelController");
    panelController->heroCompanionInputPanel = w.CreateObject("ControlPanel");
    panel = Add<beehive::ControlActivatorsPanelSaveLoadManager>(w, "Panel");
    panel->panelController = panelController;
    drag = Add<beehive::DragPuzzleSaveLoadManager>(w, "Drag");
    gate = Add<beehive::GateSaveLoadManager>(w, "Gate");
    beehive::GameEvents::current()->onGatePuzzleSolved.Subscribe(
        gate, [raised = gateSolvedRaised](bool solved) { *raised = solved; }, eng::Until::Destroyed);
    fish = Add<beehive::FishSaveLoadManager>(w, "Fish");
    toggle = Add<beehive::BeehiveShaftToggleSwitchSaveLoadManager>(w, "Toggle");
    vezuviza = Add<beehive::VezuvizaSaveLoadManager>(w, "Vezuviza");
    conveyor = Add<beehive::BeehiveConveyorSavLoadManager>(w, "Conveyor");
    escalator = Add<beehive::BeehiveEscalatorSaveLoadManager>(w, "Escalator");
    escalator->escalatorPlatform = w.CreateObject("Lift");
    escalator->escalatorSwitch = w.CreateObject("Lever");
    // No raft wired: it saves and loads its record.
    log = Add<beehive::BeehiveLogSaveLoadManager>(w, "LogSaves");
    eng::Object* gm = w.CreateObject("GameManagerHost");
    game = gm->AddBehaviour<beehive::GameManager>();
    // Its start-up sequence would load and delete files of its own; these tests drive the saves.
    game->SetEnabled(false);
    settings = gm->AddBehaviour<beehive::GameSettingsSaveLoadManager>();
    game->settingsSaveManager = settings;
    scene = Add<beehive::SceneData>(w, "SceneData");
    scene->SetEnabled(false);
    game->sceneData = scene;
  }
};

// Known values for every record member, chosen to show float, escape and sign formatting.
inline void FillLive(Managers& m) {
  m.hero->record = {{10.0f, 3.25f, 0.0f}, true};
  m.companion->record = {7, "Bee \"Zu\"", true, false, true, {-1.5f, 0.1f, 2.0f}};
  m.scene->Data.UniqueName = "lvl_beehiveShaftConveyorLvl";
  m.settings->isMusicOn = false;
  m.settings->isSoundOn = true;
  m.settings->language = "de";
  m.panel->record = {true, "Companion", "CompanionSlot"};
  m.drag->record = {{4.5f, -2.0f, 0.0f}, false, true};
  *beehive::services::GatePuzzleSolvedFlag() = true;
  m.fish->record = {true, {12.0f, 1.75f, 0.0f}, 2.5f};
  m.toggle->record = {true, false, true};
  m.vezuviza->object().SetPosition({-3.0f, 8.125f, 0.0f});
  m.conveyor->record = {-12, true, false, true};
  // Read from the live lever and lift.
  m.escalator->escalatorSwitch->SetRotation(330.0f);
  m.escalator->escalatorPlatform->SetPosition({6.0f, 0.5f, 1e-3f});
  m.log->record = {3, beehive::BeehiveLogData::kStatic, true, {21.0f, -2.25f, 0.0f}};
}

// Steps the world until the task ends (at most frames frames).
inline bool Finish(eng::World& w, const eng::Task<>& t, int frames = 200) {
  for (int i = 0; i < frames && !t.IsDone(); ++i) w.Step(0.016f);
  return t.IsDone();
}

class SaveFolderTest : public ::testing::Test {
 protected:
  SaveFolderTest() {
    ResetRecords();
    beehive::SaveSystem::SetPersistentDataPath(dir.path().string());
  }
  ~SaveFolderTest() override { ResetRecords(); }

  fs::path File(beehive::SaveType t) const { return beehive::SaveSystem::GetFileName(t); }

  bool Save(beehive::SaveType t) {
    auto task = beehive::SaveSystem::SaveAsync(t);
    return Finish(world, task);
  }
  bool Load(beehive::SaveType t) {
    auto task = beehive::SaveSystem::LoadAsync(t);
    return Finish(world, task);
  }

  TempDir dir;
  beehive_test::TestWorld harness;
  eng::World& world = harness.world();
};

}  // namespace save_test
