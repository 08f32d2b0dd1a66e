#pragma once
// How the platform and escalator pieces find the hero: the level's hero, else (in a scene without a
// level scene manager) the one hero of the world; and the hero behind a collider that touched them.
#include <cstdio>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/services.h"
#include "game/hero/hero_state_manager.h"

namespace beehive::mech {

inline HeroStateManager* LevelHeroState(eng::World& world) {
  if (eng::Object* hero = services::LevelHero())
    if (auto* h = hero->GetBehaviour<HeroStateManager>()) return h;
  return world.FindObjectOfType<HeroStateManager>();
}

// The collider belongs to an object tagged "Hero".
inline bool IsHero(const eng::Collider2D* c) { return c && c->object().CompareTag("Hero"); }
inline bool IsTagged(const eng::Collider2D* c, const char* tag) { return c && c->object().CompareTag(tag); }

// The hero's state manager on the collider's object, its body's object or above.
inline HeroStateManager* HeroOf(const eng::Collider2D* c) {
  if (!c) return nullptr;
  if (auto* h = c->object().GetBehaviour<HeroStateManager>()) return h;
  if (eng::Rigidbody2D* body = c->attachedRigidbody())
    if (auto* h = body->object().GetBehaviour<HeroStateManager>()) return h;
  return c->object().GetBehaviourInParent<HeroStateManager>();
}

// Whether the hero stands in a trigger area. Changing the hero's body type rebuilds its shapes, which
// the physics reports as a leaving and a new entry while the hero stands still; a leaving counts only
// when no entry follows within two physics steps, and an entry while inside is no entry.
class HeroInside {
 public:
  static constexpr int kExitSteps = 2;
  bool inside() const { return inside_; }
  // True for a real entry.
  bool Enter() {
    if (pendingExit_ > 0) {
      pendingExit_ = 0;
      return false;
    }
    if (inside_) return false;
    inside_ = true;
    return true;
  }
  void Exit() {
    if (inside_ && pendingExit_ == 0) pendingExit_ = kExitSteps;
  }
  // Once per physics step: true when a leaving has become real.
  bool Step() {
    if (pendingExit_ == 0 || --pendingExit_ > 0) return false;
    inside_ = false;
    return true;
  }

 private:
  bool inside_ = false;
  int pendingExit_ = 0;
};

// "(x, y, z)" with two decimals, as the log lines show points.
inline std::string PointText(eng::Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

}  // namespace beehive::mech
