#pragma once
// One event of the hub: the engine's signal (ordered handlers, duplicates allowed, unsubscribe removes
// the last equal one, a raise calls the list as it stood, handlers of disabled or destroyed listening
// behaviours end by themselves).
#include "engine/core/signal.h"

namespace beehive {

template <class... Args>
using GameEvent = eng::Signal<Args...>;

}  // namespace beehive
