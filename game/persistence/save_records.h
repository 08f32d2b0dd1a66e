#pragma once
// Every save record, and the table of the save files: one row per SaveType, in SaveType order.
//
//   X(type, file name, wrapper record, SaveSystem's record, saved message, loaded message, load run)
//
// saved message: nullptr when a save logs nothing. load run: how the members' owners apply a loaded
// file (SaveLoadRun, save_part.h). Who fills and applies each member is registered by the member's
// owner (SavePart, save_part.h), in the order the wrapper lists its members. A new file is a record
// header, its owner's registration and a row here. A record no file carries (EscalatorPlatformData)
// is only its header, listed here.
#include "game/persistence/beehive_beginning_data.h"
#include "game/persistence/beehive_shaft_conveyor_data.h"
#include "game/persistence/beehive_sub_lvl_data.h"
#include "game/persistence/companion_data.h"
#include "game/persistence/control_activators_panel_data.h"
#include "game/persistence/empty_level_data.h"
#include "game/persistence/escalator_platform_data.h"
#include "game/persistence/game_settings_data.h"
#include "game/persistence/hero_save_data.h"
#include "game/persistence/scene_save_data.h"

// clang-format off
#define BEEHIVE_SAVE_TABLE(X)                                                                              \
  X(Hero, "/hero_save.save", SaveHeroData, _saveHeroData,                                                  \
    "Hero data saved!", "Hero data loaded!", AwaitEachThenFrame)                                           \
  X(Companion, "/companion_save.save", SaveCompanionData, _saveCompanionData,                              \
    nullptr, "Companion data Loaded!", AwaitEach)                                                          \
  X(Game, "/game_save.save", SaveGameData, _saveGameData,                                                  \
    "Game data saved!", "Game data loaded!", AwaitEach)                                                    \
  X(GameSettings, "/settings_save.save", SaveGameSettingsData, _saveGameSettingsData,                      \
    "Game settings saved!", "Game settings data loaded!", AwaitEach)                                       \
  X(GameDefaultSettings, "/settings_default_save.save", SaveDefaultGameSettingsData,                       \
    _saveDefaultGameSettingsData, "Game default settings saved!", "Game settings data loaded!", AwaitEach) \
  X(ControlActivatorsPanel, "/settings_controlActivatorsPanel_save.save", SaveControlActivatorsPanelData,  \
    _saveControlActivatorsPanelData, "Control Activators Panel data saved!",                               \
    "Game Control Activators Panel data loaded!", AwaitEach)                                               \
  X(BeehiveBeginningLvl, "/lvl_beehiveBeginningLvl_save.save", SaveBeehiveBeginningData,                   \
    _saveBeehiveBeginningData, "Beehive Beginning Level data saved!",                                      \
    "Beehive Beginning Level data loaded!", AwaitEachThenFrame)                                            \
  X(BeehiveShaftConveyorLvl, "/lvl_beehiveShaftConveyorLvl_save.save", SaveBeehiveShaftConveyorData,       \
    _saveBeehiveShaftConveyorData, "Beehive Shaft Conveyor Level data saved!",                             \
    "Beehive Shaft Conveyor Level data loaded!", StartEachThenFrame)                                       \
  X(BeehiveSubLvl, "/lvl_beehiveSubLvl_save.save", SaveBeehiveSubLvlData, _saveBeehiveSubLvlData,          \
    "Beehive sub Level data saved!", "Beehive sub lvl data loaded!", AwaitEach)                            \
  X(BeehiveFinish, "/lvl_beehiveFinish_save.save", SaveBeehiveFinishData, _saveBeehiveFinishData,          \
    "Beehive Finish data saved!", "Beehive Finish data loaded!", AwaitEach)
// clang-format on
