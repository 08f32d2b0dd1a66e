/*
 * Plays one timeline in answer to the shared timeline event. PlayTimeline lets the request through
 * only if the id matches, the toggle switch's activator is not enabled and the timeline is not
 * already running.
 */
#include "game/puzzles/dorur_jars_controller.h"

#include "engine/log/log.h"
#include "engine/timeline/timeline_director.h"
#include "game/core/game_events.h"
#include "game/input/object_id.h"
#include "game/puzzles/conveyor_links.h"

namespace beehive {

ENG_REGISTER(DorurJarsController)

void DorurJarsController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("dorurTimeline", &DorurJarsController::dorurTimeline);
  t.Add("toggleSwitchController", &DorurJarsController::toggleSwitchController);
}

void DorurJarsController::Start() {
  GameEvents::current()->onTimelinePlay.Subscribe(this, &DorurJarsController::PlayTimeline);
}

void DorurJarsController::PlayTimeline(int timelineID) {
  if (!dorurTimeline) return;
  // The id is read from the timeline's own object; without one, no event can match and nothing
  // plays.
  const auto id = ObjectId(dorurTimeline->object(), "TimelineController");
  if (!id || *id != timelineID) return;
  // No answer from the link counts as not enabled, so a missing ToggleSwitchController does not
  // hold the cutscene back.
  if (toggleSwitchController && ConveyorLinks::ToggleSwitchActivatorEnabled(*toggleSwitchController).value_or(false))
    return;
  // Jars keep arriving while it plays: one showing at a time, never restarted halfway.
  if (dorurTimeline->IsPlaying()) return;
  eng::log::Message("Dorur's timeline plays");
  dorurTimeline->Play();
}

}  // namespace beehive
