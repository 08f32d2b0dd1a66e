/*
 * Forwards each arrival and departure in its area to the game's event hub under its id, holding no
 * state and not knowing who listens.
 */
#include "game/camera/camera_zoom_trigger.h"

#include "engine/physics/collider2d.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(CameraZoomTrigger)

void CameraZoomTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("id", &CameraZoomTrigger::id); }

void CameraZoomTrigger::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void CameraZoomTrigger::OnTriggerEnter2D(eng::Collider2D*) {
  // Without a hub the report is dropped, not kept for later.
  if (GameEvents* hub = GameEvents::current()) hub->ZoomTriggerEnter(id);
}

void CameraZoomTrigger::OnTriggerExit2D(eng::Collider2D*) {
  if (GameEvents* hub = GameEvents::current()) hub->ZoomTriggerExit(id);
}

}  // namespace beehive
