/*
 * Forwards pose, motion and settings to the Box2D body while one exists, and otherwise uses the
 * object's transform or the stored fields. Enabling first makes sure of the body, then switches it
 * on, and only then refreshes the colliders that should belong to it. Settings are written to the
 * field first and then applied by the physics world. Angles are degrees here and radians in Box2D.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/core/object.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"

namespace eng {

ENG_REGISTER(Rigidbody2D)

void Rigidbody2D::Awake() { physics().impl().EnsureBody(*this); }

void Rigidbody2D::OnEnable() {
  PhysicsWorld& w = physics().impl();
  w.EnsureBody(*this);
  w.SetBodyEnabled(*this, true);
  // Colliders already on this object or below now belong to this body.
  w.RefreshCollidersUnder(object());
}

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->impl().SetBodyEnabled(*this, false);
}

void Rigidbody2D::OnDestroy() {
  if (physics_) physics_->impl().DestroyBody(*this, false);
}

// Covers a body that is still held at destruction. When body_ is already null, the world is not
// asked again.
Rigidbody2D::~Rigidbody2D() {
  if (physics_ && body_) physics_->impl().DestroyBody(*this, true);
}

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : object().position().xy(); }

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * mathf::kRad2Deg : object().rotation(); }

void Rigidbody2D::SetPosition(Vec2 p) {
  Object& o = object();
  o.SetPosition({p.x, p.y, o.position().z});
  if (body_) {
    // The angle comes from the body, not the transform, which may be showing an interpolated pose.
    physics_->impl().MoveBody(*this, p, rotation());
    // Read after the transform write, so the stored version already includes this move.
    syncedVersion_ = o.transformVersion();
  }
}

void Rigidbody2D::SetRotation(float degrees) {
  Object& o = object();
  o.SetRotation(degrees);
  if (body_) {
    physics_->impl().MoveBody(*this, position(), degrees);
    syncedVersion_ = o.transformVersion();
  }
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : pendingVelocity_; }

// Before the body exists the value waits in pendingVelocity_, where velocity() also finds it.
// Box2D ignores the call on a static body.
void Rigidbody2D::SetVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(ToB2(v));
  else pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * mathf::kRad2Deg : 0.f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (body_) body_->SetAngularVelocity(degreesPerSecond * mathf::kDeg2Rad);
}

// Does nothing without a dynamic body. An impulse changes the velocity at once: (4, 0) on a mass
// of 2 adds 2 units per second along x. A force is gathered and acts over the next step. Both wake
// the body.
void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(f), true);
  else body_->ApplyForceToCenter(ToB2(f), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(ToB2(f), ToB2(p), true);
  else body_->ApplyForce(ToB2(f), ToB2(p), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
  else body_->ApplyTorque(torque, true);
}

namespace {
// The field must be set before ApplySettings, which gets only the Rigidbody2D and so has to read
// the new value from it. Without a body the value just stays in the field.
template <class T>
void SetAndApply(Rigidbody2D& rb, T& field, T value, b2Body* body, PhysicsSystem* sys) {
  field = value;
  if (body && sys) sys->impl().ApplySettings(rb);
}
}  // namespace

void Rigidbody2D::SetBodyType(BodyType t) { SetAndApply(*this, bodyType, t, body_, physics_); }
void Rigidbody2D::SetMass(float m) { SetAndApply(*this, mass, m, body_, physics_); }
void Rigidbody2D::SetGravityScale(float s) { SetAndApply(*this, gravityScale, s, body_, physics_); }
void Rigidbody2D::SetLinearDrag(float d) { SetAndApply(*this, linearDrag, d, body_, physics_); }
void Rigidbody2D::SetFreezeRotation(bool f) { SetAndApply(*this, freezeRotation, f, body_, physics_); }
void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) { SetAndApply(*this, constraints, c, body_, physics_); }

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
// Box2D also zeroes the velocities and pending forces of a body put to sleep this way.
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}
bool Rigidbody2D::IsSimulated() const { return body_ && body_->IsEnabled(); }
Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? FromB2(body_->GetWorldCenter()) : position(); }

void Rigidbody2D::DumpExtra(JsonOut out, WriteContext&) const {
  out.Key("bodyType").SetString(std::string(EnumName(bodyType)));
  Vec2 v = velocity();
  JsonOut vo = out.Key("velocity");
  vo.MakeArray();
  vo.Append().SetFloat(v.x);
  vo.Append().SetFloat(v.y);
  out.Key("angularVelocity").SetFloat(angularVelocity());
  out.Key("gravityScale").SetFloat(gravityScale);
  // The body's own mass can differ from the field: Box2D holds 0 for static and kinematic bodies.
  out.Key("mass").SetFloat(body_ ? body_->GetMass() : mass);
  out.Key("sleeping").SetBool(IsSleeping());
  out.Key("simulated").SetBool(IsSimulated());
}

}  // namespace eng
