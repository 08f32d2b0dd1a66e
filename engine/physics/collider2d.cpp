/*
 * Puts a collider into the physics world when it is enabled and takes it out when it is disabled
 * or destroyed. It also builds the shape key and answers questions about bounds, points and
 * contacts. Bounds come from Describe and the object's transform, so they work without fixtures;
 * OverlapPoint reads the fixtures as they stand and is false without any.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {
namespace {
uint64_t g_nextSerial = 1;

void WriteVec2(JsonOut o, Vec2 v) {
  o.MakeArray();
  o.Append().SetFloat(v.x);
  o.Append().SetFloat(v.y);
}
}  // namespace

Collider2D::Collider2D() : serial_(g_nextSerial++) {}

Collider2D::~Collider2D() {
  if (physics_ && (registered_ || !fixtures_.empty() || ownBody_)) physics_->impl().RemoveCollider(*this, false);
}

void Collider2D::OnEnable() { physics().impl().AddCollider(*this); }

void Collider2D::OnDisable() {
  if (physics_) physics_->impl().RemoveCollider(*this, true);
}

void Collider2D::FullShapeKey(std::vector<float>& key) const {
  key.clear();
  // Six base values come first, which leaves four of BuiltShapeKey's ten in-place slots to the
  // subclass.
  key.insert(key.end(), {offset.x, offset.y, isTrigger ? 1.f : 0.f, usedByEffector ? 1.f : 0.f, friction, bounciness});
  ShapeKey(key);
}

Bounds2D Collider2D::bounds() const {
  const Object& o = object();
  Vec3 s = o.lossyScale();
  std::vector<ShapeDesc> shapes;
  // Describe already applies scale and offset, so grow only has to rotate and translate.
  Describe({s.x, s.y}, shapes);
  Vec2 p = o.position().xy();
  float r = o.rotation();
  bool any = false;
  // With no shapes the result stays this zero-size box at the object's position.
  Bounds2D b{p, p};
  auto grow = [&](Vec2 q, float pad) {
    Vec2 w = p + mathf::Rotate(q, r);
    if (!any) {
      // The first point replaces the seed, so the object's own position doesn't widen the box: at
      // (10, 0), an unrotated circle centred at (2, 0) with radius 0.5 spans x 11.5 to 12.5.
      b = {w - Vec2{pad, pad}, w + Vec2{pad, pad}};
      any = true;
      return;
    }
    b.min = {std::min(b.min.x, w.x - pad), std::min(b.min.y, w.y - pad)};
    b.max = {std::max(b.max.x, w.x + pad), std::max(b.max.y, w.y + pad)};
  };
  for (const ShapeDesc& d : shapes) {
    if (d.kind == ShapeDesc::Kind::Circle) grow(d.center, d.radius);
    else
      for (Vec2 q : d.points) grow(q, 0);
  }
  return b;
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(p))) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  return physics_ && physics_->impl().tracker.IsTouching(this, other);
}

void Collider2D::DumpExtra(JsonOut out, WriteContext& c) const {
  out.Key("kind").SetString(Kind());
  out.Key("isTrigger").SetBool(isTrigger);
  out.Key("enabled").SetBool(enabled());
  out.Key("inSimulation").SetBool(inSimulation());
  Bounds2D b = bounds();
  WriteVec2(out.Key("boundsMin"), b.min);
  WriteVec2(out.Key("boundsMax"), b.max);
  if (body_ && c.pathOf) out.Key("attachedRigidbody").SetString(c.pathOf(&body_->object()));
}

}  // namespace eng
