#pragma once
// Every save record, and the list of the ten file wrappers.
#include "game/persistence/beehive_beginning_data.h"
#include "game/persistence/beehive_shaft_conveyor_data.h"
#include "game/persistence/companion_data.h"
#include "game/persistence/control_activators_panel_data.h"
#include "game/persistence/empty_level_data.h"
#include "game/persistence/game_settings_data.h"
#include "game/persistence/hero_save_data.h"
#include "game/persistence/scene_save_data.h"

// X(wrapper record) for each file wrapper, in SaveType order.
#define BEEHIVE_SAVE_WRAPPERS(X)      \
  X(SaveHeroData)                     \
  X(SaveCompanionData)                \
  X(SaveGameData)                     \
  X(SaveGameSettingsData)             \
  X(SaveDefaultGameSettingsData)      \
  X(SaveControlActivatorsPanelData)   \
  X(SaveBeehiveBeginningData)         \
  X(SaveBeehiveShaftConveyorData)     \
  X(SaveBeehiveSubLvlData)            \
  X(SaveBeehiveFinishData)
