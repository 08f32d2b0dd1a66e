/*
 * Listens on the event hub for secondary clicks and answers those that carry its own id with a
 * sound and a spawned effect. The subscription is made once, in Start, and lasts until
 * destruction; with no hub at that moment, nothing is subscribed.
 */
#include "game/input/secondary_click_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(SecondaryClickController)

void SecondaryClickController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &SecondaryClickController::id);
  t.Add("clickVfx", &SecondaryClickController::clickVfx);
  t.Add("sfxSecondaryClick", &SecondaryClickController::sfxSecondaryClick);
}

void SecondaryClickController::Start() {
  if (GameEvents* hub = GameEvents::current())
    hub->onSecondaryClick.Subscribe(this, &SecondaryClickController::SecondaryClick, eng::Until::Destroyed);
}

void SecondaryClickController::SecondaryClick(int clickedId, eng::Vec3 touchPostion) {
  if (clickedId != id) return;
  if (sfxSecondaryClick && !sfxSecondaryClick->isPlaying()) sfxSecondaryClick->Play();
  // Not tied to the sound: a click during playback still spawns another effect.
  if (clickVfx.IsSet()) world().Instantiate(clickVfx, touchPostion, 0);
}

}  // namespace beehive
