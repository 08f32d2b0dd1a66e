/*
 * Spawns the effect at the object's own position on each touch and keeps a reference to every
 * copy.
 */
#include "game/input/trick.h"

#include "engine/core/world.h"

namespace beehive {

ENG_REGISTER(Trick)

void Trick::OnTrickTouch() {
  if (!trickVFX.IsSet()) return;
  if (eng::Object* vfx = world().Instantiate(trickVFX, object().position(), 0)) trickVFXContainer.emplace_back(vfx);
}

}  // namespace beehive
