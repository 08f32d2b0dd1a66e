#pragma once
// The event hub through which parts of the game that hold no references to each other talk.
//
//   GameEvents::current()->onHeroMoves.Subscribe(this, &HeroStateManager::HeroMoves);
//   GameEvents::current()->onSFXAllowed.Subscribe(this, &SFXManager::UpdateSFXOptions, eng::Until::Destroyed);
//   GameEvents::current()->HeroMoves(target);
//
// A behaviour's handlers end by themselves at its first disable (or, with eng::Until::Destroyed, when
// it is destroyed), so listeners do not unsubscribe; Unsubscribe is there for earlier removal.
//
// current() always answers while a world runs: when no hub is registered yet it makes one on a
// persistent object, so listeners that subscribe while their scene is being built never miss it.
// A hub authored in a scene registers itself if it comes first, and destroys itself otherwise.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "game/core/game_event.h"

namespace eng {
class InputActionMap;
}

namespace beehive {

class GameEvents : public eng::Behaviour {
  ENG_BEHAVIOUR(GameEvents)

 public:
  // The registered hub; made on first use when none is (nullptr only without a running world).
  static GameEvents* current();
  // The registered hub or nullptr, without making one.
  static GameEvents* registered() { return current_.get(); }

  void Awake() override;

#define GAME_EVENT(list, raise, ...)                                   \
  GameEvent<__VA_ARGS__> list;                                         \
  template <class... A>                                                \
    requires std::is_invocable_v<void(__VA_ARGS__), A...>              \
  void raise(A&&... a) const {                                         \
    list.Raise(std::forward<A>(a)...);                                 \
  }
#define GAME_EVENT_GUARDED(list, raise, ...) GameEvent<__VA_ARGS__> list;
#include "game/core/game_events_list.h"
#undef GAME_EVENT
#undef GAME_EVENT_GUARDED

  // Nothing happens without a map.
  void ActionMapChange(eng::InputActionMap* map, const std::string& clickedTag) const;
  // Nothing happens without a tag; an empty tag is passed on.
  void ClickedObjectTagChange(const std::optional<std::string>& tag) const;
  void ClickedObjectTagChange(const std::string* tag) const;

 private:
  static inline eng::Ref<GameEvents> current_;
};

}  // namespace beehive
