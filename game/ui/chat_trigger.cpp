/*
 * Raises an enter or exit event with this trigger's id whenever the physics reports a contact. The
 * body is not inspected, and with no event hub the contact is ignored.
 */
#include "game/ui/chat_trigger.h"

#include "engine/physics/collider2d.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(ChatTrigger)

void ChatTrigger::Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("id", &ChatTrigger::id); }

void ChatTrigger::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void ChatTrigger::OnTriggerEnter2D(eng::Collider2D*) {
  if (GameEvents* hub = GameEvents::current()) hub->ChatTriggerEnter(id);
}

void ChatTrigger::OnTriggerExit2D(eng::Collider2D*) {
  if (GameEvents* hub = GameEvents::current()) hub->ChatTriggerExit(id);
}

}  // namespace beehive
