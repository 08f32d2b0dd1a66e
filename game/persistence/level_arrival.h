#pragma once
// The files a hero comes into a level with from the level before it, made without playing that level:
// the level select opens a level this way. The level's own file from an earlier visit goes, so the level
// starts in its authored state; the other levels' files and the settings stay.
#include <optional>
#include <string>

#include "engine/tasks/task.h"
#include "game/persistence/companion_data.h"
#include "game/persistence/control_activators_panel_data.h"

namespace beehive {

struct LevelArrivalFiles {
  std::string level;
  // The level whose exit leads here: the level picks its arrival point by it ("" for the first level).
  std::string fromLevel;
  // The companion file of a level that has a companion; none: no companion file.
  std::optional<CompanionData> companion;
  // The control panel as the level before left it; none: no panel file (the level's authored panel).
  std::optional<ControlActivatorsPanelData> controlPanel;
};

// Writes the hero file (entering a new level, so the level places the hero at its arrival point), the
// companion and panel files (or deletes them), and the game file naming the level, so a game left before
// the level's first check point goes on in it; deletes the level's own file. The task fails with the
// reason when a file cannot be written (the files after it keep their earlier contents).
eng::Task<> WriteLevelArrivalAsync(LevelArrivalFiles arrival);

}  // namespace beehive
