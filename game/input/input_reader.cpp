/*
 * Turns the tag of a clicked object into the action map that should serve it. The hub delivers the
 * tag to CheckClickedObject, which searches the hero, companion and interactives lists in that
 * order and hands the first match back to the hub through ActionMapChange. No map is enabled or
 * disabled here.
 */
#include "game/input/input_reader.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/core/game_events.h"
#include "game/input/input_manager.h"

namespace beehive {

ENG_REGISTER(InputReader)

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& tag) {
  return std::find(list.begin(), list.end(), tag) != list.end();
}
}  // namespace

void InputReader::Start() {
  GameEvents::current()->onClickedObjectTagChange.Subscribe(this, &InputReader::CheckClickedObject,
                                                            eng::Until::Destroyed);
}

void InputReader::CheckClickedObject(const std::string& objectTag) {
  eng::log::Trace("objrctTag: " + objectTag);
  PlayerInput* input = InputManager::playerInput.get();
  // A disposed wrapper is treated like an absent one: the matching branch still traces its choice,
  // but map stays null and nothing is announced.
  if (input && input->IsDisposed()) input = nullptr;
  eng::InputActionMap* map = nullptr;
  // Hero first: "Walk" and "WalkOnly" stand in the interactives list too and must choose Hero.
  if (Contains(heroTags, objectTag)) {
    eng::log::Trace("Changing to Hero Action Map");
    if (input) map = &input->Hero().Get();
  } else if (Contains(companionTags, objectTag)) {
    eng::log::Trace("Changing to Companon Action Map");
    if (input) map = &input->Companion().Get();
  } else if (Contains(interactiveTags, objectTag)) {
    eng::log::Trace("Changing to Interactives Action Map");
    if (input) map = &input->Interactives().Get();
  } else {
    // A tag in none of the lists announces no change.
    return;
  }
  if (map) GameEvents::current()->ActionMapChange(map, objectTag);
}

}  // namespace beehive
