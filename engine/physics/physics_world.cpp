/*
 * Keeps a Box2D world and the engine's objects in agreement. Sync pushes changed fields and
 * transforms into Box2D, Step simulates and finds trigger overlaps, and WriteBack copies the
 * resulting poses to the objects. Bodies and colliders remember the transform version they last
 * agreed with, so a differing version means somebody else moved the object; code here that writes
 * transforms must update that version or its own write comes back as a teleport. Between steps,
 * interpolated bodies may show a blended pose, which has to be taken off again before the
 * simulation reads any transform.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_builder.h"
#include "engine/physics/surface_effector2d.h"

namespace eng {
namespace {

b2BodyType ToB2Type(BodyType t) {
  switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

float Rad(float deg) { return deg * mathf::kDeg2Rad; }
float Deg(float rad) { return rad * mathf::kRad2Deg; }
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f; }
bool Near(Vec2 a, Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// Writes only the parts that differ and keeps the object's own z, which Box2D knows nothing about.
void WritePose(Object& o, const b2Body* b) {
  const b2Vec2& p = b->GetPosition();
  Vec3 cur = o.position();
  if (cur.x != p.x || cur.y != p.y) o.SetPosition({p.x, p.y, cur.z});
  float deg = Deg(b->GetAngle());
  if (o.rotation() != deg) o.SetRotation(deg);
}

bool Interpolates(const Rigidbody2D& rb) {
  const b2Body* b = rb.b2body();
  return rb.interpolation == RigidbodyInterpolation2D::Interpolate && b && b->IsEnabled() &&
         b->GetType() != b2_staticBody;
}

// A root object has depth 0 and its direct child 1; sorting by this puts parents before their
// children.
int Depth(const Object& o) {
  int d = 0;
  for (const Object* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

// The search starts at the object itself, so a collider beside a Rigidbody2D belongs to that body
// and not to one further up.
Rigidbody2D* NearestBody(Object& o) {
  for (Object* p = &o; p; p = p->parent())
    if (auto* rb = p->GetExactBehaviour<Rigidbody2D>()) return rb;  // nothing derives from it
  return nullptr;
}

PhysicsWorld::PhysicsWorld(World& w) : world(w), b2(b2Vec2(0, -9.81f)) {
  b2.SetContactListener(this);
  b2.SetDestructionListener(this);
  b2.SetContactFilter(this);
  b2BodyDef d;
  // A default definition gives a static body at the origin; it has no fixtures, so nothing can
  // touch it.
  ground = b2.CreateBody(&d);
}

PhysicsWorld::~PhysicsWorld() {
  // Behaviours are gone by now (the world deletes objects first); Box2D frees its own memory.
  b2.SetContactListener(nullptr);
  b2.SetDestructionListener(nullptr);
  b2.SetContactFilter(nullptr);
}

// ---------------------------------------------------------------- Box2D callbacks

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  bool ea = ca && ca->usedByEffector, eb = cb && cb->usedByEffector;
  // With an effector on both sides or on neither there is no single belt to take the direction
  // from.
  if (ea == eb) return;
  Collider2D* belt = ea ? ca : cb;
  float speed = 0;
  auto* effector = belt->object().GetBehaviour<SurfaceEffector2D>();
  if (effector && effector->IsActiveAndEnabled()) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Box2D drives (vB - vA) along cross(normal, 1) to the tangent speed; flip so that the carried
    // body moves along the belt's right vector whichever side of the contact the belt is.
    b2Vec2 t = b2Cross(wm.normal, 1.0f);
    if (!ea) t = -t;
    Vec2 right = belt->object().right();
    // Only the part of the belt's motion that lies along the contact surface counts. With speed 2,
    // right (1, 0) and a body resting on top, t is (1, 0) and the result is 2, whether the belt is
    // A or B. Against the belt's end face t is vertical and the result is 0.
    speed = effector->speed * (t.x * right.x + t.y * right.y);
  }
  // Written even when it is 0, because a contact keeps its tangent speed between steps and a belt
  // that was just disabled would go on carrying.
  contact->SetTangentSpeed(speed);
}

// Box2D calls this when a joint dies along with one of its bodies. Clearing the pointer keeps
// RemoveJoint from destroying it a second time and lets EnsureJoint build a new one.
void PhysicsWorld::SayGoodbye(b2Joint* j) {
  if (auto* jb = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) jb->joint_ = nullptr;
}

// Called for fixtures that die with their body, not for those removed through DestroyFixture. Once
// the last one is gone, builtOn_ no longer matches any body and the next refresh rebuilds the
// collider.
void PhysicsWorld::SayGoodbye(b2Fixture* f) {
  NoteShapesChanged();
  if (Collider2D* c = ColliderOf(f)) {
    auto& v = c->fixtures_;
    v.erase(std::remove(v.begin(), v.end(), f), v.end());
    if (v.empty()) c->builtOn_ = nullptr;
  }
}

// ---------------------------------------------------------------- bodies

b2Body* PhysicsWorld::EnsureBody(Rigidbody2D& rb) {
  if (rb.body_) return rb.body_;
  Object& o = rb.object();
  b2BodyDef d;
  d.type = ToB2Type(rb.bodyType);
  Vec3 p = o.position();
  d.position.Set(p.x, p.y);
  d.angle = Rad(o.rotation());
  d.gravityScale = rb.gravityScale;
  d.linearDamping = std::max(0.f, rb.linearDrag);
  d.angularDamping = std::max(0.f, rb.angularDrag);
  d.fixedRotation = rb.freezesRotation();
  d.linearVelocity = ToB2(rb.pendingVelocity_);
  d.enabled = rb.IsActiveAndEnabled();
  d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = b2.CreateBody(&d);
  NoteShapesChanged();
  // A snapshot of what Box2D has been given; ApplySettings compares against it and pushes only
  // what differs.
  rb.applied_ = {rb.bodyType, rb.mass, rb.linearDrag, rb.angularDrag, rb.gravityScale, rb.freezesRotation()};
  rb.syncedVersion_ = o.transformVersion();
  // The body's own slot in the list, which lets DestroyBody remove it without a search.
  rb.index_ = bodies.size();
  bodies.push_back(&rb);
  ApplyMass(rb);
  return rb.body_;
}

void PhysicsWorld::SetBodyEnabled(Rigidbody2D& rb, bool enabled) {
  b2Body* b = rb.body_;
  if (!b || b->IsEnabled() == enabled) return;
  if (!enabled) {
    // A body switched off leaves its transform at the physics pose, and starts afresh when back.
    if (rb.showing_) {
      // Putting the exact pose back is a transform write, so it is bracketed to keep it from
      // counting as a move.
      NoteSynced();
      RestoreExact(rb);
      KeepSynced();
    }
    rb.hasPoses_ = false;
    rb.restart_ = true;
  }
  b->SetEnabled(enabled);
  NoteShapesChanged();
  if (enabled) {
    // Sync skips disabled bodies, so any move made in the meantime is picked up here.
    MoveBody(rb, rb.object().position().xy(), rb.object().rotation());
    rb.syncedVersion_ = rb.object().transformVersion();
    return;
  }
  // Disabling ended the body's contacts inside Box2D; tell the other sides now.
  std::vector<Collider2D*> attached;
  for (Collider2D* c : colliders)
    if (c->body_ == &rb) attached.push_back(c);
  for (Collider2D* c : attached) tracker.RemoveCollider(c, true);
}

// Outside a teardown, the attached colliders are detached first and then refreshed, so that each
// finds its new home. In a teardown they are left alone: their fixtures go with the body, and
// SayGoodbye empties their lists.
void PhysicsWorld::DestroyBody(Rigidbody2D& rb, bool teardown) {
  NoteShapesChanged();
  if (!rb.body_) return;
  std::vector<Collider2D*> moved;
  if (!teardown) {
    for (Collider2D* c : colliders)
      if (c->body_ == &rb) moved.push_back(c);
    for (Collider2D* c : moved) {
      DestroyFixtures(*c);
      // Cleared so that the refresh below does not see this body as the old owner and recompute
      // the mass of a body that is gone.
      c->body_ = nullptr;
    }
  }
  b2.DestroyBody(rb.body_);
  rb.body_ = nullptr;
  // The last body fills the gap, so removal is constant time but order is not kept: removing A
  // from [A, B, C] leaves [C, B] with C's index_ at 0. When the body is itself the last, it is
  // simply popped.
  if (rb.index_ < bodies.size() && bodies[rb.index_] == &rb) {
    bodies[rb.index_] = bodies.back();
    bodies[rb.index_]->index_ = rb.index_;
    bodies.pop_back();
  }
  rb.index_ = SIZE_MAX;
  // Colliders left behind belong to the next body up, or become static.
  for (Collider2D* c : moved)
    if (c->IsActiveAndEnabled()) RefreshCollider(*c, true);
}

// Pushes the fields that changed since applied_ was taken. The body must exist.
void PhysicsWorld::ApplySettings(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  auto& a = rb.applied_;
  bool massDirty = false;
  if (rb.bodyType != a.type) {
    b->SetType(ToB2Type(rb.bodyType));
    NoteShapesChanged();
    a.type = rb.bodyType;
    // Changing the type makes Box2D recompute the mass from the fixtures, so the set mass has to
    // be applied again.
    massDirty = true;
  }
  if (rb.gravityScale != a.gravityScale) {
    b->SetGravityScale(rb.gravityScale);
    // A sleeping body is not integrated and would ignore its new gravity until something touched
    // it.
    b->SetAwake(true);
    a.gravityScale = rb.gravityScale;
  }
  if (rb.linearDrag != a.linearDrag || rb.angularDrag != a.angularDrag) {
    if (rb.linearDrag < 0 || rb.angularDrag < 0)
      log::Warning(rb.object().Path() + ": Rigidbody2D.linearDrag/angularDrag: negative drag, using 0");
    b->SetLinearDamping(std::max(0.f, rb.linearDrag));
    b->SetAngularDamping(std::max(0.f, rb.angularDrag));
    // The raw value is stored, not the clamped one, so a negative drag is warned about once per
    // edit and not on each sync.
    a.linearDrag = rb.linearDrag;
    a.angularDrag = rb.angularDrag;
  }
  bool fixedRot = rb.freezesRotation();
  if (fixedRot != a.fixedRotation) {
    b->SetFixedRotation(fixedRot);  // resets the mass
    a.fixedRotation = fixedRot;
    massDirty = true;
  }
  if (rb.mass != a.mass) massDirty = true;
  if (massDirty) ApplyMass(rb);
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  // Recorded even when the body is not dynamic and the mass goes unused; a later change to dynamic
  // applies it through massDirty.
  rb.applied_.mass = rb.mass;
  if (!b || b->GetType() != b2_dynamicBody) return;
  float m = rb.mass;
  // Written as a negated comparison so that NaN is caught too.
  if (!(m > 0) || !std::isfinite(m)) {
    log::Warning(rb.object().Path() + ": Rigidbody2D.mass: must be above 0, using 0.0001");
    m = 1e-4f;
  }
  // Keep the shape's mass distribution, scaled to the set mass.
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  float cc = b2Dot(md.center, md.center);
  // Box2D gives the inertia about the body's origin, so the share due to the centre's offset is
  // taken out, the rest scaled, and the offset's share for the new mass added. With mass 4,
  // inertia 10 and the centre 1 unit away, a set mass of 2 gives (10 - 4) * 0.5 + 2 = 5.
  if (md.mass > 0) md.I = (md.I - md.mass * cc) * (m / md.mass) + m * cc;
  md.mass = m;
  b->SetMassData(&md);
}

void PhysicsWorld::MoveBody(Rigidbody2D& rb, Vec2 p, float degrees) {
  b2Body* b = rb.body_;
  if (!b) return;
  b->SetTransform(ToB2(p), Rad(degrees));
  NotePoseChanged(b);
  // SetTransform does not wake a body, and a sleeping one would hang in the air at its new place.
  if (b->GetType() != b2_staticBody) b->SetAwake(true);
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::AddCollider(Collider2D& c) {
  // Adding twice does not list the collider twice, but it does force a rebuild each time.
  if (!c.registered_) {
    c.registered_ = true;
    colliders.push_back(&c);
  }
  RefreshCollider(c, true);
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool deliver) {
  NoteShapesChanged();
  if (c.registered_) {
    c.registered_ = false;
    auto it = std::find(colliders.begin(), colliders.end(), &c);
    if (it != colliders.end()) {
      *it = colliders.back();
      colliders.pop_back();
    }
  }
  // Read before the fields are cleared; the body's mass distribution is recomputed at the end,
  // without this collider.
  Rigidbody2D* rb = c.body_;
  DestroyFixtures(c);
  if (c.ownBody_) {
    b2.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  c.body_ = nullptr;
  c.builtKey_.clear();
  tracker.RemoveCollider(&c, deliver);
  // In a teardown the body may already be gone.
  if (deliver && rb) ApplyMass(*rb);
}

// DestroyFixture does not report to SayGoodbye, so the list is cleared here. Contacts end inside
// Box2D while the fixtures go, which is why the owning body must still exist at this point.
void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  NoteShapesChanged();
  for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
  c.fixtures_.clear();
  c.builtOn_ = nullptr;
}

// Brings one collider up to date. It picks the body to sit on, the nearest Rigidbody2D or else a
// static body of its own, works out its offset from that body, and rebuilds the fixtures only if
// the target, shape key, scale or offset differs from what was built. Layer changes are handled
// without a rebuild.
void PhysicsWorld::RefreshCollider(Collider2D& c, bool force) {
  if (!c.registered_) return;
  // Only what changes a fixture, its body or a static pose is a change of shapes (below): a collider
  // that merely rides its moving body is refreshed every step.
  Object& o = c.object();
  Rigidbody2D* rb = NearestBody(o);
  Vec3 wp = o.position();
  float wr = o.rotation();
  b2Body* target = nullptr;
  Vec2 relPos;
  float relAngle = 0;
  bool rebuild = force;
  if (rb) {
    target = EnsureBody(*rb);
    Object& bo = rb->object();
    if (&bo != &o) {
      Vec3 bp = bo.position();
      float br = bo.rotation();
      // The offset is turned into the body's own frame. With the body at (2, 0) turned 90 degrees
      // and the collider's object at (2, 3), the world offset (0, 3) becomes (3, 0), and it stays
      // so however the body moves.
      relPos = mathf::Rotate(wp.xy() - bp.xy(), -br);
      relAngle = Rad(wr - br);
    }
    if (c.ownBody_) {
      // The collider was static and now has a body above it, so its private body is no longer
      // needed.
      DestroyFixtures(c);
      b2.DestroyBody(c.ownBody_);
      c.ownBody_ = nullptr;
      NoteShapesChanged();
      rebuild = true;
    }
  } else {
    if (!c.ownBody_) {
      b2BodyDef d;
      d.position.Set(wp.x, wp.y);
      d.angle = Rad(wr);
      c.ownBody_ = b2.CreateBody(&d);
      NoteShapesChanged();
      rebuild = true;
    } else {
      const b2Vec2& p = c.ownBody_->GetPosition();
      if (p.x != wp.x || p.y != wp.y || c.ownBody_->GetAngle() != Rad(wr)) {
        // A moved static collider takes its fixtures along with its body; its offset stays zero,
        // so no rebuild follows.
        c.ownBody_->SetTransform(ToB2(wp.xy()), Rad(wr));
        NoteShapesChanged();
      }
    }
    target = c.ownBody_;
  }
  Vec3 ls = o.lossyScale();
  Vec2 scale{ls.x, ls.y};
  std::vector<float> key;
  c.FullShapeKey(key);
  // Keeps the shifts by layer within a 32-bit mask: layer 40 is treated as 31.
  int layer = std::clamp(o.layer, 0, 31);
  uint32_t mask = world.content().CollisionMask(layer);
  rebuild = rebuild || target != c.builtOn_ || rb != c.body_ || !(c.builtKey_ == key) || !Near(scale, c.builtScale_) ||
            !Near(relPos, c.builtPos_) || !Near(relAngle, c.builtAngle_);
  if (rebuild) {
    Rigidbody2D* oldRb = c.body_;
    DestroyFixtures(c);  // a change of shapes
    std::vector<ShapeDesc> descs;
    c.Describe(scale, descs);
    BuiltShapes built = BuildShapes(descs, b2Transform(ToB2(relPos), b2Rot(relAngle)));
    if (!built.problem.empty()) log::Warning(o.Path() + ": " + c.Type().name + ": " + built.problem);
    b2FixtureDef fd;
    fd.friction = std::max(0.f, c.friction);
    fd.restitution = std::max(0.f, c.bounciness);
    // The same density for each fixture makes mass follow area; ApplyMass then scales the total to
    // the body's set mass.
    fd.density = 1;
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (auto& s : built.shapes) {
      fd.shape = s.get();
      // CreateFixture clones the shape, so the built shapes may be freed at the end of this block.
      c.fixtures_.push_back(target->CreateFixture(&fd));
    }
    c.builtOn_ = target;
    c.body_ = rb;
    c.builtKey_.Assign(key);
    c.builtScale_ = scale;
    c.builtPos_ = relPos;
    c.builtAngle_ = relAngle;
    c.builtLayer_ = -1;  // filter set below
    // The body that lost the collider needs its mass distribution recomputed as well as the one
    // that gained it.
    if (oldRb && oldRb != rb) ApplyMass(*oldRb);
    if (rb) ApplyMass(*rb);
  }
  if (layer != c.builtLayer_ || mask != c.builtMask_) {
    c.builtLayer_ = layer;
    c.builtMask_ = mask;
    NoteShapesChanged();
    // Makes Box2D ask ShouldCollide again for existing contacts; without it a pair that already
    // touches would keep its old answer.
    for (b2Fixture* f : c.fixtures_) f->Refilter();
  }
  c.syncedVersion_ = o.transformVersion();
}

void PhysicsWorld::RefreshCollidersUnder(Object& root) {
  std::vector<Collider2D*> under;
  for (Collider2D* c : colliders)
    if (c->object().IsChildOf(&root)) under.push_back(c);
  for (Collider2D* c : under) RefreshCollider(*c, false);
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::AddJoint(Joint2D& j) {
  // Only lists the joint. The Box2D joint is made by EnsureJoint during Sync, once there is a body
  // to attach it to.
  if (j.registered_) return;
  j.registered_ = true;
  joints.push_back(&j);
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
  if (j.joint_) {
    b2.DestroyJoint(j.joint_);
    j.joint_ = nullptr;
  }
  if (!j.registered_) return;
  j.registered_ = false;
  joints.erase(std::remove(joints.begin(), joints.end(), &j), joints.end());
}

// Returns quietly while the body is absent or disabled, and each later Sync tries again.
void PhysicsWorld::EnsureJoint(Joint2D& j) {
  if (j.joint_) return;
  Rigidbody2D* rb = j.attachedRigidbody();
  if (!rb || !rb->body_ || !rb->body_->IsEnabled()) return;
  j.joint_ = j.Create(*this, *rb);
  if (j.joint_) j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
}

// ---------------------------------------------------------------- loop

void PhysicsWorld::Sync() {
  // Bodies come first, then colliders, then joints: refreshing a collider can create a missing
  // body, and a joint can only be made once its body exists. Disabled bodies are passed over, so
  // their field changes wait for the first sync after they are enabled.
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    Rigidbody2D& rb = *bodies[i];
    if (!rb.body_->IsEnabled()) continue;
    ApplySettings(rb);
    Object& o = rb.object();
    auto v = o.transformVersion();
    // Without a foreign write the simulation owns the pose, and moving the body anyway would wake
    // it on each sync.
    if (v != rb.syncedVersion_) {
      MoveBody(rb, o.position().xy(), o.rotation());
      rb.syncedVersion_ = v;
    }
  }
  std::vector<float> key;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    Collider2D& c = *colliders[i];
    Object& o = c.object();
    // Comparing the key finds edits to plain fields, which do not change the transform version.
    c.FullShapeKey(key);
    int layer = std::clamp(o.layer, 0, 31);
    if (o.transformVersion() != c.syncedVersion_ || !(c.builtKey_ == key) || layer != c.builtLayer_ ||
        world.content().CollisionMask(layer) != c.builtMask_)
      RefreshCollider(c, false);
  }
  for (std::size_t i = 0; i < joints.size(); ++i) {
    Joint2D& j = *joints[i];
    if (!j.IsActiveAndEnabled()) continue;
    EnsureJoint(j);
    if (j.joint_) j.Push(*this);
  }
}

void PhysicsWorld::Step(float dt) {
  // Moves are not noted here: by now FixedUpdate may have written positions, and those belong to
  // the motion to be interpolated.
  ShowExactPoses(false);
  Sync();
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->body_;
    if (!b->IsEnabled()) continue;
    // The pose after Sync and before the solver. WriteBack uses it to hold frozen axes and to
    // measure how far a body moved by itself.
    rb->prePos_ = FromB2(b->GetPosition());
    rb->preAngle_ = b->GetAngle();
    if (rb->restart_ || !rb->hasPoses_) {
      // After a restart the blend begins where the body stands now, so a teleport does not show as
      // a slide.
      rb->fromPos_ = rb->prePos_;
      rb->fromAngle_ = rb->preAngle_;
    } else {
      // Moves made in FixedUpdate (velocity or a position written there) are part of the motion.
      rb->fromPos_ = rb->toPos_;
      rb->fromAngle_ = rb->toAngle_;
    }
    // Box2D still integrates an angular velocity written to a fixed-rotation body.
    if (b->IsFixedRotation() && b->GetAngularVelocity() != 0) b->SetAngularVelocity(0);
    // Stops the solver from starting with motion along a frozen axis. Contacts can still push the
    // body that way, so WriteBack corrects the position afterwards.
    if (rb->freezesX() || rb->freezesY()) {
      b2Vec2 v = b->GetLinearVelocity();
      if (rb->freezesX()) v.x = 0;
      if (rb->freezesY()) v.y = 0;
      b->SetLinearVelocity(v);
    }
  }
  b2.Step(dt, velocityIterations, positionIterations);
  ManualSensorPass();
  WriteBack();
  // Taken after WriteBack, so the end poses include its corrections for frozen axes and moving
  // parents.
  for (Rigidbody2D* rb : bodies) {
    const b2Body* b = rb->body_;
    if (!b->IsEnabled()) continue;
    rb->toPos_ = FromB2(b->GetPosition());
    rb->toAngle_ = b->GetAngle();
    rb->hasPoses_ = true;
    rb->restart_ = false;
  }
}

// ---------------------------------------------------------------- interpolation

void PhysicsWorld::NoteSynced() {
  // Records who agrees with their transform right now. KeepSynced then accepts the writes made in
  // between for those only, so a game's pending move stays pending. The two match entries by
  // index, so the lists must not change between the calls.
  bodySynced_.resize(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i)
    bodySynced_[i] = bodies[i]->syncedVersion_ == bodies[i]->object().transformVersion();
  // Only colliders on a body can sit under a body's object, where poses are shown and restored; a
  // static collider's transform is not touched here (and looking at each one's object was a pass over
  // every collider of the level, several times a frame).
  colliderSynced_.resize(colliders.size());
  for (std::size_t i = 0; i < colliders.size(); ++i)
    colliderSynced_[i] = colliders[i]->body_ && colliders[i]->syncedVersion_ == colliders[i]->object().transformVersion();
}

void PhysicsWorld::KeepSynced() {
  for (std::size_t i = 0; i < bodies.size() && i < bodySynced_.size(); ++i)
    if (bodySynced_[i]) bodies[i]->syncedVersion_ = bodies[i]->object().transformVersion();
  for (std::size_t i = 0; i < colliders.size() && i < colliderSynced_.size(); ++i)
    if (colliderSynced_[i]) colliders[i]->syncedVersion_ = colliders[i]->object().transformVersion();
}

// Takes the shown pose off again, but only if nobody has written to the transform since. Local
// values are compared because a parent's movement changes the world pose without anyone having
// touched this object.
void PhysicsWorld::RestoreExact(Rigidbody2D& rb) {
  rb.showing_ = false;
  Object& o = rb.object();
  if (o.localPosition() == rb.shownLocalPos_ && o.localRotation() == rb.shownLocalRot_) {
    o.SetLocalPosition(rb.exactLocalPos_);
    if (rb.exactLocalRot_ != rb.shownLocalRot_) o.SetLocalRotation(rb.exactLocalRot_);
  } else {
    rb.restart_ = true;  // written since it was shown: that write is where the body goes
  }
}

void PhysicsWorld::ShowExactPoses(bool noteMoves) {
  bool any = false;
  for (Rigidbody2D* rb : bodies) any = any || rb->showing_;
  if (any) {
    NoteSynced();
    for (Rigidbody2D* rb : bodies)
      if (rb->showing_) RestoreExact(*rb);
    KeepSynced();
  }
  if (!noteMoves) return;
  // A transform moved since the last step (outside FixedUpdate: a teleport, a moving parent) is where
  // the body continues from, without a slide from the old place.
  for (Rigidbody2D* rb : bodies) {
    if (!rb->hasPoses_ || rb->restart_ || !Interpolates(*rb)) continue;
    const Object& o = rb->object();
    const Vec3 p = o.position();
    // The slack covers rounding from the trip through degrees and parent transforms; a real move,
    // say 0.05 units, exceeds it.
    if (std::fabs(p.x - rb->toPos_.x) > 1e-4f || std::fabs(p.y - rb->toPos_.y) > 1e-4f ||
        std::fabs(Rad(o.rotation()) - rb->toAngle_) > 1e-4f)
      rb->restart_ = true;
  }
}

void PhysicsWorld::ShowInterpolatedPoses(float fraction) {
  shown_.clear();
  bool any = false;
  for (Rigidbody2D* rb : bodies) any = any || rb->showing_ || Interpolates(*rb);
  if (!any) return;
  // Last frame's blend has to come off first, or it would be saved below as the exact pose. This
  // also resets bodies that have stopped interpolating.
  ShowExactPoses(true);
  const float t = std::clamp(fraction, 0.f, 1.f);
  for (Rigidbody2D* rb : bodies) {
    if (!rb->hasPoses_ || rb->restart_ || !Interpolates(*rb)) continue;
    if (rb->fromPos_ == rb->toPos_ && rb->fromAngle_ == rb->toAngle_) continue;  // at rest: nothing to show
    // From x = 2 to x = 3 with a fraction of 0.25, the body is shown at 2.25: the view trails the
    // simulation by up to one step.
    const Vec2 pos = rb->fromPos_ + (rb->toPos_ - rb->fromPos_) * t;
    const float angle = rb->fromAngle_ + (rb->toAngle_ - rb->fromAngle_) * t;
    shown_.push_back({Depth(rb->object()), rb, pos, angle});
  }
  if (shown_.empty()) return;
  // Parents first: a child's world pose is set after its parent's.
  std::stable_sort(shown_.begin(), shown_.end(), [](const Shown& a, const Shown& b) { return a.depth < b.depth; });
  NoteSynced();
  for (const Shown& s : shown_) {
    Rigidbody2D& rb = *s.rb;
    Object& o = rb.object();
    // Saved as local values, so exact poses can be restored in any order of parents and children.
    rb.exactLocalPos_ = o.localPosition();
    rb.exactLocalRot_ = o.localRotation();
    o.SetPosition({s.pos.x, s.pos.y, o.position().z});
    if (rb.fromAngle_ != rb.toAngle_) o.SetRotation(Deg(s.angle));
    // Read back and not computed, since the conversion to local space may round and RestoreExact
    // compares for equality.
    rb.shownLocalPos_ = o.localPosition();
    rb.shownLocalRot_ = o.localRotation();
    rb.showing_ = true;
  }
  // What the transforms show is not a move for the simulation.
  KeepSynced();
}

// Copies Box2D's poses to the objects in two passes: first the bodies with no body above them,
// then the nested ones from the top down, because writing a parent moves its children too.
void PhysicsWorld::WriteBack() {
  std::vector<std::pair<int, Rigidbody2D*>> nested;
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->body_;
    if (!b->IsEnabled()) continue;
    if (rb->freezesX() || rb->freezesY()) {
      b2Vec2 p = b->GetPosition();
      b2Vec2 v = b->GetLinearVelocity();
      // Undoes what contacts did along the frozen axis: a body frozen in x that began at (3, 5)
      // and was pushed to (3.2, 4.9) ends at (3, 4.9).
      if (rb->freezesX()) { p.x = rb->prePos_.x; v.x = 0; }
      if (rb->freezesY()) { p.y = rb->prePos_.y; v.y = 0; }
      if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle()), NotePoseChanged(b);
      b->SetLinearVelocity(v);
    }
    Object& o = rb->object();
    if (o.parent()) {
      int depth = 0;
      bool bodyAbove = false;
      for (Object* q = o.parent(); q; q = q->parent()) {
        ++depth;
        bodyAbove = bodyAbove || q->GetExactBehaviour<Rigidbody2D>() != nullptr;
      }
      if (bodyAbove) {
        nested.push_back({depth, rb});
        continue;
      }
    }
    if (b->GetType() != b2_staticBody && b->IsAwake()) WritePose(o, b);
  }
  // Parents first, so a child's pose is not shifted by its parent's write afterwards.
  std::stable_sort(nested.begin(), nested.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (auto& [depth, rb] : nested) {
    b2Body* b = rb->body_;
    Object& o = rb->object();
    // A dynamic child follows the simulation and not its parent, so its world pose is written over
    // whatever the parent's move did to it.
    if (b->GetType() == b2_dynamicBody) {
      if (b->IsAwake()) WritePose(o, b);
      continue;
    }
    // Kinematic and static bodies ride with the parent body, plus their own motion in this step.
    Vec2 own = FromB2(b->GetPosition()) - rb->prePos_;
    float ownAngle = b->GetAngle() - rb->preAngle_;
    // The parent's write has already carried this object along, so only its own motion is added:
    // carried 2 to the right and moved 0.5 by its velocity, it ends 2.5 away. Box2D has seen only
    // the 0.5, so the body is then moved to match.
    if (own.x != 0 || own.y != 0) o.SetPosition(o.position() + Vec3(own));
    if (ownAngle != 0) o.SetRotation(o.rotation() + Deg(ownAngle));
    Vec3 p = o.position();
    float r = Rad(o.rotation());
    if (p.x != b->GetPosition().x || p.y != b->GetPosition().y || r != b->GetAngle()) {
      b->SetTransform(ToB2(p.xy()), r);
      NotePoseChanged(b);
    }
  }
  // Marks these writes as known; otherwise the next Sync would treat them as teleports and wake
  // the bodies.
  for (Rigidbody2D* rb : bodies) rb->syncedVersion_ = rb->object().transformVersion();
  // The poses written above move only colliders on bodies; static ones were synced before the step.
  for (Collider2D* c : colliders)
    if (c->body_) c->syncedVersion_ = c->object().transformVersion();
}

void PhysicsWorld::ManualSensorPass() {
  // Box2D makes no contacts between two non-dynamic bodies; trigger areas still need them
  // (a kinematic hero walking into a static trigger).
  tracker.ClearManual();
  kinematic_.clear();
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->body_;
    if (b->IsEnabled() && b->GetType() == b2_kinematicBody) kinematic_.push_back(b);
  }
  // Each kinematic body's overlaps are found by a lookup around it (a pair of two kinematic bodies by
  // the lower one's). While nothing else changed, a body's last overlaps still hold unless it moved or a
  // kinematic body above it did. Every pair they hold is in the tracker already, so replaying them in
  // place of a lookup adds the same pairs in the same order.
  bool all = manualEpoch_ != shapesEpoch_ || kinematic_.size() != manualPoses_.size();
  // Bodies are ordered by address here. A pair of kinematic bodies is stored with the lower one,
  // so when a body moves, those below it may hold outdated pairs and have to look again.
  const b2Body* highestMoved = nullptr;
  for (std::size_t i = 0; i < kinematic_.size() && !all; ++i) {
    const KinematicPose& was = manualPoses_[i];
    const b2Body* b = kinematic_[i];
    if (was.body != b) all = true;
    else if (was.position != b->GetPosition() || was.angle != b->GetAngle())
      if (!highestMoved || highestMoved < b) highestMoved = b;
  }
  // Nothing moved or changed shape, but the tracker's manual pairs were cleared above, so the old
  // ones are put in again.
  if (!all && !highestMoved) {
    for (auto& [a, b] : manualPairs_) tracker.AddManual(a, b);
    return;
  }
  manualEpoch_ = shapesEpoch_;
  struct Query : b2QueryCallback {
    PhysicsWorld* w;
    b2Fixture* f;
    int32 child;
    std::vector<std::pair<Collider2D*, Collider2D*>>* out;
    bool ReportFixture(b2Fixture* g) override {
      b2Body* a = f->GetBody();
      b2Body* gb = g->GetBody();
      if (gb == a || gb->GetType() == b2_dynamicBody) return true;
      // Two solid shapes are of no interest here; at least one must be a trigger.
      if (!f->IsSensor() && !g->IsSensor()) return true;
      if (gb->GetType() == b2_kinematicBody && gb < a) return true;  // found from the other side
      if (!LayersMeet(f, g)) return true;
      // The query matches on bounding boxes only, so the real shapes are tested, child by child
      // for chains.
      for (int32 k = 0; k < g->GetShape()->GetChildCount(); ++k)
        if (b2TestOverlap(f->GetShape(), child, g->GetShape(), k, a->GetTransform(), gb->GetTransform()))
        {
          out->push_back({ColliderOf(f), ColliderOf(g)});
          w->tracker.AddManual(ColliderOf(f), ColliderOf(g));
        }
      return true;
    }
  } q;
  q.w = this;
  q.out = &nextPairs_;
  nextPairs_.clear();
  nextPoses_.clear();
  bool looked = false;
  for (std::size_t i = 0; i < kinematic_.size(); ++i) {
    b2Body* b = kinematic_[i];
    const std::size_t first = nextPairs_.size();
    // For bodies A < B < C where only B moved, A and B look again while C replays its old pairs.
    if (!all && !(b < highestMoved) && manualPoses_[i].position == b->GetPosition() &&
        manualPoses_[i].angle == b->GetAngle()) {
      const KinematicPose& was = manualPoses_[i];
      for (std::size_t k = was.first; k < was.last; ++k) {
        nextPairs_.push_back(manualPairs_[k]);
        tracker.AddManual(manualPairs_[k].first, manualPairs_[k].second);
      }
    } else {
      looked = true;
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        for (int32 k = 0; k < f->GetShape()->GetChildCount(); ++k) {
          b2AABB box;
          f->GetShape()->ComputeAABB(&box, b->GetTransform(), k);
          q.f = f;
          q.child = k;
          b2.QueryAABB(&q, box);
        }
      }
    }
    // Keeps the pose for the next comparison and the range of pairs this body added, so that it
    // can be replayed.
    nextPoses_.push_back({b, b->GetPosition(), b->GetAngle(), first, nextPairs_.size()});
  }
  // Counts passes that needed a lookup, not bodies: three lookups in one step add 1.
  if (looked) ++manualQueries_;
  // Swapping keeps the capacity of both buffers, so steady steps need no new allocations.
  manualPoses_.swap(nextPoses_);
  manualPairs_.swap(nextPairs_);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) { return LayersMeet(a, b); }

// Both sides must agree: for layers 2 and 5, the first mask needs bit 5 and the second bit 2. The
// built values are used, so a changed layer counts from the collider's next refresh, and a
// collider whose filter is not set yet meets nothing.
bool LayersMeet(const b2Fixture* a, const b2Fixture* b) {
  const Collider2D* ca = ColliderOf(a);
  const Collider2D* cb = ColliderOf(b);
  if (!ca || !cb || ca->builtLayer_ < 0 || cb->builtLayer_ < 0) return false;
  return ((ca->builtMask_ >> cb->builtLayer_) & 1u) != 0 && ((cb->builtMask_ >> ca->builtLayer_) & 1u) != 0;
}

// Filter for queries. It reads the object's current layer, not the one the fixtures were built
// with.
bool PhysicsWorld::Accepts(const b2Fixture* f, int layerMask) const {
  Collider2D* c = ColliderOf(f);
  if (!c) return false;
  if (!queriesHitTriggers && f->IsSensor()) return false;
  return LayerInMask(c->object().layer, layerMask);
}

}  // namespace eng

namespace eng {

// Wakes the bodies in contact with this collider, since a sleeping body does not react to a change
// in what it rests on.
void PhysicsWorld::WakeTouching(Collider2D& c) {
  for (b2Fixture* f : c.fixtures_) {
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      const b2Contact* k = e->contact;
      // The contact list belongs to the whole body, so contacts of its other fixtures are skipped.
      if (!k->IsTouching() || (k->GetFixtureA() != f && k->GetFixtureB() != f)) continue;
      e->other->SetAwake(true);
    }
  }
}

}  // namespace eng
