#pragma once
// How one member of a save file is filled when the file is saved and applied when it is loaded. The
// member's owner (a save manager, the scene marker, the settings manager) registers both once at
// start-up, in its own .cpp, so the save system knows no manager:
//
//   [[maybe_unused]] const bool kSavePart = RegisterSaveManager<HeroSaveLoadManager, HeroSaveData>();
//
// An owner missing from the loaded scenes is reported by name and its member is left as it is.
#include <string>
#include <type_traits>
#include <utility>

#include "engine/tasks/task.h"
#include "game/core/type_name.h"

namespace beehive {

// How a loaded file's members are applied, in the order the wrapper lists them.
enum class SaveLoadRun {
  AwaitEach,           // one after the other, each awaited
  AwaitEachThenFrame,  // the same, then one frame
  StartEachThenFrame,  // all started at once and not awaited, then one frame
};

template <class Member>
struct SavePart {
  // Copies the owner's state into the member; returns the missing owner's name instead, or "".
  using Fill = std::string (*)(Member& member);
  // Applies a loaded member, leaving any work still under way in task; returns the missing owner's
  // name instead, or "".
  using Apply = std::string (*)(const Member& member, eng::Task<>& task);

  // Optional: refuses a loaded member the owner cannot use, as "key: reason" (the file is then handled
  // as a damaged file); "" accepts it.
  using Check = std::string (*)(const Member& member);

  static inline Fill fill = nullptr;
  static inline Apply apply = nullptr;
  static inline Check check = nullptr;

  static bool Register(Fill f, Apply a) {
    fill = f;
    apply = a;
    return true;
  }
};

// The usual owner: a single-instance manager M with Save(Member&) and Load(Member), the load plain or
// awaitable.
template <class M, class Member>
bool RegisterSaveManager() {
  return SavePart<Member>::Register(
      [](Member& member) -> std::string {
        M* m = M::instance();
        if (!m) return BehaviourTypeName<M>();
        m->Save(member);
        return {};
      },
      [](const Member& member, eng::Task<>& task) -> std::string {
        M* m = M::instance();
        if (!m) return BehaviourTypeName<M>();
        if constexpr (std::is_void_v<decltype(m->Load(member))>)
          m->Load(member);
        else
          task = m->Load(member);
        return {};
      });
}

// An owner destroyed while it applies its member (its scene went away) ends that step only.
eng::Task<> AwaitIgnoringCancel(eng::Task<> task);

}  // namespace beehive
