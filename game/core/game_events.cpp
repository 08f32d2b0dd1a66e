/*
 * Keeps one hub registered in current_ and forwards guarded events only when their argument is
 * present. The hub is created on demand and moved out of scene lifetime.
 */
#include "game/core/game_events.h"

#include "engine/core/world.h"

namespace beehive {

ENG_REGISTER(GameEvents)

GameEvents* GameEvents::current() {
  if (GameEvents* hub = current_.get()) return hub;
  eng::World* world = eng::World::Current();
  if (!world) return nullptr;
  eng::Object* o = world->CreateObject("GameEvents");
  world->DontDestroyOnLoad(o);
  return o->AddBehaviour<GameEvents>();  // registers itself in Awake
}

void GameEvents::Awake() {
  // Whichever hub wakes first stays; a later one destroys its whole object, including other
  // behaviours on it.
  if (current_.get()) {
    world().Destroy(&object());
    return;
  }
  current_ = this;
  world().DontDestroyOnLoad(&object());
}

void GameEvents::ActionMapChange(eng::InputActionMap* map, const std::string& clickedTag) const {
  if (!map) return;
  onActionMapChange.Raise(map, clickedTag);
}

void GameEvents::ClickedObjectTagChange(const std::optional<std::string>& tag) const {
  // Only an absent tag is dropped; listeners receive the string itself, never the optional.
  if (!tag) return;
  onClickedObjectTagChange.Raise(*tag);
}

void GameEvents::ClickedObjectTagChange(const std::string* tag) const {
  if (!tag) return;
  onClickedObjectTagChange.Raise(*tag);
}

}  // namespace beehive
