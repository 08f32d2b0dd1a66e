/*
 * Turns Box2D's begin and end of contact into enter, stay and exit callbacks. Begin, End and
 * AddManual only change what a pair counts; Deliver then reads the counts and sends each side its
 * phase. Pairs live in a vector and index_ maps a key to a position in it, so the two must change
 * together. Callbacks can remove colliders in the middle of a loop, so an ended pair is only
 * marked dead and Compact erases it once depth_ is back to 0.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

// The same key comes out for either order of a and b. Serials 3 and 5 as a trigger give (3 << 33)
// | (5 << 1) | 1. Keys stay distinct while the lower serial is below 2^31 and the higher below
// 2^32.
uint64_t ContactTracker::Key(const Collider2D* a, const Collider2D* b, bool trigger) {
  uint64_t lo = std::min(a->serial(), b->serial()), hi = std::max(a->serial(), b->serial());
  return (lo << 33) | (hi << 1) | (trigger ? 1u : 0u);
}

// The returned reference holds only until the next new pair, since push_back may move the vector.
ContactTracker::Pair& ContactTracker::Get(Collider2D* a, Collider2D* b, bool trigger) {
  uint64_t key = Key(a, b, trigger);
  auto it = index_.find(key);
  if (it != index_.end()) {
    Pair& p = pairs_[it->second];
    if (p.dead) {  // ended while callbacks ran; starts over
      p.dead = false;
      p.sentA = p.sentB = false;
    }
    return p;
  }
  // Side a is the collider with the lower serial, whichever order Box2D reports, so sentA and
  // sentB keep their meaning.
  if (a->serial() > b->serial()) std::swap(a, b);
  Pair p;
  p.a = a;
  p.b = b;
  p.key = key;
  p.trigger = trigger;
  index_[key] = pairs_.size();
  pairs_.push_back(std::move(p));
  return pairs_.back();
}

void ContactTracker::Begin(b2Contact* c) {
  Collider2D* a = ColliderOf(c->GetFixtureA());
  Collider2D* b = ColliderOf(c->GetFixtureB());
  // Contacts between two fixtures of one collider are not tracked.
  if (!a || !b || a == b) return;
  bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
  // Colliders with several fixtures can have several contacts in one pair; they share one enter
  // and one exit.
  Get(a, b, trigger).contacts.push_back(c);
}

void ContactTracker::End(b2Contact* c) {
  Collider2D* a = ColliderOf(c->GetFixtureA());
  Collider2D* b = ColliderOf(c->GetFixtureB());
  if (!a || !b || a == b) return;
  // Must give the same answer as in Begin: if a sensor flag changed in between, the key would
  // differ and the contact would stay in its old pair.
  bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
  auto it = index_.find(Key(a, b, trigger));
  // The pair can be gone already, because RemoveCollider drops pairs that still hold contacts.
  if (it == index_.end()) return;
  auto& v = pairs_[it->second].contacts;
  // An emptied pair stays until Deliver, which sends its exit. A contact that begins and ends
  // between two deliveries is never reported.
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

void ContactTracker::ClearManual() {
  // Has to run before a step's AddManual calls; otherwise old counts add up and the pair never
  // reaches its exit.
  for (Pair& p : pairs_) p.manual = 0;
}

void ContactTracker::AddManual(Collider2D* a, Collider2D* b) {
  if (!a || !b || a == b) return;
  Get(a, b, true).manual++;
}

void ContactTracker::Deliver() {
  ++depth_;
  // Pairs are only added during a step, so indices stay valid while callbacks run.
  const std::size_t n = pairs_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (pairs_[i].dead) continue;
    if (pairs_[i].count() > 0) {
      // SendSide turns a side's first stay into an enter, so a pair counted in three deliveries
      // and gone by the fourth gets enter, stay, stay, exit.
      Send(i, Phase::Stay);
    } else {
      // Marked before sending, so a callback that removes one of the colliders doesn't end this
      // pair a second time.
      pairs_[i].dead = true;
      Send(i, Phase::Exit);
    }
  }
  --depth_;
  // Erasing pairs earlier would shift the indices that an outer loop is still using.
  if (depth_ == 0) Compact();
}

void ContactTracker::RemoveCollider(Collider2D* c, bool deliver) {
  ++depth_;
  bool any = false;
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (p.dead || (p.a != c && p.b != c)) continue;
    p.dead = true;
    any = true;
    if (deliver) Send(i, Phase::Exit);
  }
  --depth_;
  if (any && depth_ == 0) Compact();
}

bool ContactTracker::IsTouching(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b) return false;
  // Solid and trigger contacts of the same two colliders are separate pairs, so both keys are
  // tried.
  for (bool trigger : {false, true}) {
    auto it = index_.find(Key(a, b, trigger));
    if (it != index_.end() && !pairs_[it->second].dead && pairs_[it->second].count() > 0) return true;
  }
  return false;
}

void ContactTracker::Send(std::size_t i, Phase phase) {
  SendSide(i, true, phase);
  // The first side's callback may have ended the pair; an exit still reaches the second side.
  if (phase == Phase::Exit || !pairs_[i].dead) SendSide(i, false, phase);
}

uint32_t ContactTracker::Listening(Collider2D* c) {
  Object& o = c->object();
  Rigidbody2D* rb = c->attachedRigidbody();
  // Null when the body sits on the collider's own object, so that object's behaviours aren't
  // listed twice.
  Object* bo = rb && &rb->object() != &o ? &rb->object() : nullptr;
  // Cached: found again only when behaviours come or go (a type check per behaviour for every contact
  // of every step was a good part of a frame).
  const unsigned long long v = o.behavioursVersion(), bv = bo ? bo->behavioursVersion() : 0;
  if (!c->listenersKnown_ || v != c->listenerVersion_ || bo != c->listenerBodyObject_ || bv != c->listenerBodyVersion_) {
    c->listenersKnown_ = true;
    c->listenerVersion_ = v;
    c->listenerBodyObject_ = bo;
    c->listenerBodyVersion_ = bv;
    c->listeners_.clear();
    c->listenerCallbacks_ = 0;
    for (Object* x : {&o, bo})
      if (x)
        for (auto& b : x->behaviours())
          if (!dynamic_cast<PhysicsBehaviour*>(b.get())) {
            c->listeners_.push_back(b.get());
            c->listenerCallbacks_ |= b->Type().callbacks;
          }
  }
  return c->listenerCallbacks_;
}

namespace {
// The callback a phase calls; a behaviour that does not override it has nothing to be told.
uint32_t CallbackOf(bool trigger, int phase) {
  // Indexed by Phase, so both tables must keep its order: Enter, Stay, Exit.
  static constexpr uint32_t kTrigger[] = {kCbTriggerEnter, kCbTriggerStay, kCbTriggerExit};
  static constexpr uint32_t kCollision[] = {kCbCollisionEnter, kCbCollisionStay, kCbCollisionExit};
  return trigger ? kTrigger[phase] : kCollision[phase];
}
}  // namespace

void ContactTracker::SendSide(std::size_t i, bool sideA, Phase phase) {
  Pair& p = pairs_[i];
  Collider2D* self = sideA ? p.a : p.b;
  Collider2D* other = sideA ? p.b : p.a;
  bool& sent = sideA ? p.sentA : p.sentB;
  Phase actual = phase;
  if (phase == Phase::Exit) {
    // A side that never got its enter gets no exit either.
    if (!sent) return;
    sent = false;
  } else if (!sent) {
    // Set even if nobody listens, so a behaviour added during a contact starts with stay, not
    // enter.
    sent = true;
    actual = Phase::Enter;
  }
  // Most pairs have no one listening for their phase (a stay between the ground and a wall): nothing
  // is looked at or built for them.
  const uint32_t wanted = CallbackOf(p.trigger, static_cast<int>(actual));
  if (!(Listening(self) & wanted)) return;
  // A copy: callbacks may add or remove behaviours.
  std::vector<Behaviour*> targets;
  for (Behaviour* b : self->listeners_)
    if (b->Type().callbacks & wanted) targets.push_back(b);
  if (p.trigger) {
    for (Behaviour* b : targets) {
      // Checked just before each call, because an earlier callback may have switched this
      // behaviour off.
      if (!b->IsActiveAndEnabled()) continue;
      if (actual == Phase::Enter) b->OnTriggerEnter2D(other);
      else if (actual == Phase::Stay) b->OnTriggerStay2D(other);
      else b->OnTriggerExit2D(other);
    }
    return;
  }
  Collision2D col;
  col.collider = self;
  col.otherCollider = other;
  col.otherRigidbody = other->attachedRigidbody();
  col.other = &other->object();
  if (actual != Phase::Exit) {
    for (b2Contact* k : p.contacts) {
      if (!k->IsTouching()) continue;
      b2WorldManifold wm;
      k->GetWorldManifold(&wm);
      bool selfIsA = ColliderOf(k->GetFixtureA()) == self;
      // Box2D's normal points from fixture A to B; flipped where needed, it points from the other
      // collider towards self. A box resting on the ground is told (0, 1).
      Vec2 n = FromB2(selfIsA ? -wm.normal : wm.normal);
      for (int32 j = 0; j < k->GetManifold()->pointCount; ++j) col.contacts.push_back({FromB2(wm.points[j]), n});
    }
  }
  Rigidbody2D* mine = self->attachedRigidbody();
  // The other's velocity as seen from self, with a missing body counted as still: falling at (0,
  // -3) onto static ground gives (0, 3).
  col.relativeVelocity = (col.otherRigidbody ? col.otherRigidbody->velocity() : Vec2{}) - (mine ? mine->velocity() : Vec2{});
  for (Behaviour* b : targets) {
    if (!b->IsActiveAndEnabled()) continue;
    if (actual == Phase::Enter) b->OnCollisionEnter2D(col);
    else if (actual == Phase::Stay) b->OnCollisionStay2D(col);
    else b->OnCollisionExit2D(col);
  }
}

void ContactTracker::Compact() {
  auto dead = std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.dead; });
  if (dead == pairs_.end()) return;
  pairs_.erase(dead, pairs_.end());
  index_.clear();
  // The surviving pairs keep their order but move down, so every stored position is rebuilt.
  for (std::size_t i = 0; i < pairs_.size(); ++i) index_[pairs_[i].key] = i;
}

}  // namespace eng
