/*
 * Turns a click event with a matching id into one OnOpening call on the same object. Each started
 * controller hears onHexoClick and drops the ids of others.
 */
#include "game/puzzles/hive_hex_controller.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider2d.h"
#include "game/core/game_events.h"
#include "game/puzzles/hex_interactions.h"

namespace beehive {

ENG_REGISTER(HiveHexController)

void HiveHexController::DeclareRequires(eng::RequireTable& t) { t.Add<eng::Collider2D>("Collider2D"); }

void HiveHexController::Start() { GameEvents::current()->onHexoClick.Subscribe(this, &HiveHexController::HexoClick); }

void HiveHexController::HexoClick(int clickedId) {
  if (clickedId != id) return;
  hexAnimator = object().GetBehaviour<eng::Animator>();
  click_.Start(this, Click());
}

eng::Sequence HiveHexController::Click() {
  // Searches by interface, so the controller needs no concrete cell type; only the first match is
  // opened.
  for (const auto& b : object().behaviours())
    if (auto* hex = dynamic_cast<IHexInteractions*>(b.get())) {
      hex->OnOpening();
      break;
    }
  co_await eng::NextFrame();
}

}  // namespace beehive
