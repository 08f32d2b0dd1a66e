/*
 * Answers ray, overlap and sweep queries for the current world. Each query gets the world through
 * Current, collects fixtures whose boxes meet the search area, filters them with Accepts and then
 * runs an exact test. Results are reduced to one entry per collider in a fixed order, which lets
 * the single-result forms of the ray and overlap queries take the first element. Without a world
 * or physics system, queries return an empty result.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {
namespace {

constexpr float kFar = 1e5f;  // stands in for an infinite distance

PhysicsWorld* Current() {
  World* w = World::Current();
  // Find rather than Ensure, so a query doesn't add a physics system to a world that has none.
  PhysicsSystem* p = w ? PhysicsSystem::Find(*w) : nullptr;
  if (!p) return nullptr;
  // Must come before any test; otherwise fixtures would still be where they were before pending
  // transform writes.
  p->SyncTransforms();
  return &p->impl();
}

// Infinity and NaN become kFar, which keeps ray end points finite; a negative distance becomes 0
// and leaves only hits at the start.
float Length(float distance) { return std::isfinite(distance) ? std::max(0.f, distance) : kFar; }

// Every fixture whose fat box meets the box.
std::vector<b2Fixture*> Candidates(PhysicsWorld& w, const b2AABB& box) {
  struct Q : b2QueryCallback {
    std::vector<b2Fixture*> out;
    bool ReportFixture(b2Fixture* f) override {
      out.push_back(f);
      return true;
    }
  } q;
  // Only a coarse pass, so callers still need an exact test. A chain has a box per segment and can
  // be reported several times, which Finish and Unique fold together.
  w.b2.QueryAABB(&q, box);
  return std::move(q.out);
}

// The corners may come in any order; the pad gives a single point a box with some area.
b2AABB BoxAround(Vec2 a, Vec2 b, float pad) {
  b2AABB box;
  box.lowerBound.Set(std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad);
  box.upperBound.Set(std::max(a.x, b.x) + pad, std::max(a.y, b.y) + pad);
  return box;
}

RaycastHit2D MakeHit(Collider2D* c, Vec2 point, Vec2 normal, float distance, float fraction) {
  RaycastHit2D h;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.fraction = fraction;
  return h;
}

// One hit per collider (its nearest), nearest first, then older colliders first.
void Finish(std::vector<RaycastHit2D>& hits) {
  std::unordered_map<const Collider2D*, std::size_t> best;
  std::vector<RaycastHit2D> out;
  for (auto& h : hits) {
    auto it = best.find(h.collider);
    if (it == best.end()) {
      best[h.collider] = out.size();
      out.push_back(h);
    } else if (h.distance < out[it->second].distance) {
      // Replaced in place, so the positions stored in best stay valid. On equal distances the hit
      // found first stays.
      out[it->second] = h;
    }
  }
  // Each collider appears once by now and serials differ, so the order is fully determined.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->serial() < b.collider->serial();
  });
  hits = std::move(out);
}

std::vector<Collider2D*> Unique(std::vector<Collider2D*> v) {
  // Sorting also puts duplicates side by side, which std::unique needs to remove them.
  std::sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) { return a->serial() < b->serial(); });
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

std::vector<RaycastHit2D> Ray(PhysicsWorld& w, Vec2 origin, Vec2 direction, float distance, int mask) {
  std::vector<RaycastHit2D> hits;
  Vec2 d = direction.Normalized();
  // A zero direction hits nothing, not even a collider around the origin.
  if (d.SqrLength() == 0) return hits;
  float len = Length(distance);
  // A ray that starts inside a collider hits it at once.
  for (b2Fixture* f : Candidates(w, BoxAround(origin, origin, 1e-4f)))
    if (w.Accepts(f, mask) && f->TestPoint(ToB2(origin))) hits.push_back(MakeHit(ColliderOf(f), origin, -d, 0, 0));
  // Box2D's ray cast needs a ray of non-zero length.
  if (len > 0) {
    struct Q : b2RayCastCallback {
      PhysicsWorld* w;
      int mask;
      float len;
      std::vector<RaycastHit2D>* hits;
      float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        // For Box2D, -1 means skip this fixture and carry on.
        if (!w->Accepts(f, mask)) return -1;
        // The fraction is relative to len: 0.25 of a 10-unit ray is distance 2.5. With an infinite
        // distance len is kFar, so a hit 5 units away has fraction 0.00005.
        hits->push_back(MakeHit(ColliderOf(f), FromB2(p), FromB2(n), fraction * len, fraction));
        // Returning 1 leaves the ray at full length, so hits behind the first are reported too;
        // returning the fraction would cut it there.
        return 1;
      }
    } q;
    q.w = &w;
    q.mask = mask;
    q.len = len;
    q.hits = &hits;
    w.b2.RayCast(&q, ToB2(origin), ToB2(origin + d * len));
  }
  Finish(hits);
  return hits;
}

template <class Shape>
std::vector<Collider2D*> OverlapShape(PhysicsWorld& w, const Shape& shape, int mask) {
  b2AABB box;
  b2Transform id;
  // The shape is already in world coordinates, so its own transform is the identity.
  id.SetIdentity();
  shape.ComputeAABB(&box, id, 0);
  std::vector<Collider2D*> out;
  for (b2Fixture* f : Candidates(w, box)) {
    if (!w.Accepts(f, mask)) continue;
    for (int32 k = 0; k < f->GetShape()->GetChildCount(); ++k)
      if (b2TestOverlap(&shape, 0, f->GetShape(), k, id, f->GetBody()->GetTransform())) {
        out.push_back(ColliderOf(f));
        // One overlapping child is enough to list the collider.
        break;
      }
  }
  return Unique(std::move(out));
}

}  // namespace

Vec2 Physics2D::gravity() {
  World* w = World::Current();
  PhysicsSystem* p = w ? PhysicsSystem::Find(*w) : nullptr;
  // Reading doesn't create a physics system, so this default answers until there is one; setting
  // does create it.
  return p ? p->gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 g) {
  if (World* w = World::Current()) PhysicsSystem::Ensure(*w).SetGravity(g);
}

bool Physics2D::queriesHitTriggers() {
  World* w = World::Current();
  PhysicsSystem* p = w ? PhysicsSystem::Find(*w) : nullptr;
  return p ? p->queriesHitTriggers() : true;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
  if (World* w = World::Current()) PhysicsSystem::Ensure(*w).SetQueriesHitTriggers(hit);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  auto all = RaycastAll(origin, direction, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  PhysicsWorld* w = Current();
  return w ? Ray(*w, origin, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray2D& ray, float distance, int layerMask) {
  PhysicsWorld* w = Current();
  std::vector<RaycastHit2D> hits;
  if (!w) return hits;
  Vec3 d = ray.direction.Normalized();
  float len = Length(distance);
  // Dividing by a d.z this small would blow up t, so such a ray is cast in 2D instead.
  if (std::fabs(d.z) < 1e-6f) return Ray(*w, ray.origin.xy(), d.xy(), len, layerMask);  // a ray in the plane
  // The box covers the ray's whole path seen along z, whatever depth the objects are at.
  Vec2 a = ray.origin.xy(), b = (ray.origin + d * len).xy();
  for (b2Fixture* f : Candidates(*w, BoxAround(a, b, 1e-4f))) {
    if (!w->Accepts(f, layerMask)) continue;
    Collider2D* c = ColliderOf(f);
    // Each collider lies in the plane of its object's z.
    float t = (c->object().position().z - ray.origin.z) / d.z;
    // The plane lies behind the origin or past the end. A ray from z -10 with d.z 1 meets an
    // object at z 0 at t 10; d has unit length, so t is also the distance.
    if (t < 0 || t > len) continue;
    Vec2 p = (ray.origin + d * t).xy();
    if (f->TestPoint(ToB2(p))) hits.push_back(MakeHit(c, p, {0, 0}, t, len > 0 ? t / len : 0));
  }
  Finish(hits);
  return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  PhysicsWorld* w = Current();
  std::vector<Collider2D*> out;
  if (!w) return out;
  for (b2Fixture* f : Candidates(*w, BoxAround(point, point, 1e-4f)))
    if (w->Accepts(f, layerMask) && f->TestPoint(ToB2(point))) out.push_back(ColliderOf(f));
  return Unique(std::move(out));
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, int layerMask) {
  auto all = OverlapBoxAll(center, size, angle, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, int layerMask) {
  PhysicsWorld* w = Current();
  if (!w) return {};
  // Negative sizes count as positive, and the minimum keeps a zero size from making a degenerate
  // polygon.
  float hx = std::max(1e-4f, std::fabs(size.x) * 0.5f), hy = std::max(1e-4f, std::fabs(size.y) * 0.5f);
  b2PolygonShape box;
  box.SetAsBox(hx, hy, ToB2(center), angle * mathf::kDeg2Rad);
  // Box2D gives polygons a thin skin that its overlap test counts in; without it the box keeps its
  // exact size.
  box.m_radius = 0;
  return OverlapShape(*w, box, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
  auto all = OverlapCircleAll(center, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
  PhysicsWorld* w = Current();
  if (!w) return {};
  b2CircleShape c;
  c.m_p = ToB2(center);
  c.m_radius = std::max(1e-4f, std::fabs(radius));
  return OverlapShape(*w, c, layerMask);
}

RaycastHit2D Physics2D::CapsuleCast(Vec2 origin, Vec2 size, CapsuleDirection2D capsuleDirection, float angle,
                                    Vec2 direction, float distance, int layerMask) {
  PhysicsWorld* w = Current();
  RaycastHit2D best;
  Vec2 d = direction.Normalized();
  if (!w || d.SqrLength() == 0) return best;
  float len = Length(distance);
  bool vertical = capsuleDirection == CapsuleDirection2D::Vertical;
  float across = std::fabs(vertical ? size.x : size.y), along = std::fabs(vertical ? size.y : size.x);
  float r = std::max(1e-4f, across * 0.5f);
  // Size (1, 2) upright gives r 0.5 and half 0.5, so the end centres lie 0.5 above and below the
  // middle. If along is no longer than across, half is 0 and the capsule becomes a circle.
  float half = std::max(0.f, along * 0.5f - r);
  b2Vec2 axis = vertical ? b2Vec2(0, 1) : b2Vec2(1, 0);
  b2Vec2 verts[2] = {-half * axis, half * axis};
  b2DistanceProxy capsule;
  capsule.Set(verts, half > 0 ? 2 : 1, r);
  b2Transform xf(ToB2(origin), b2Rot(angle * mathf::kDeg2Rad));
  Vec2 e0 = FromB2(b2Mul(xf, verts[0])), e1 = FromB2(b2Mul(xf, verts[1]));
  Vec2 travel = d * len;
  b2AABB box = BoxAround(e0, e1, r);
  b2AABB endBox = BoxAround(e0 + travel, e1 + travel, r);
  // The sweep is straight, so a box around its start and end also holds everything between.
  box.Combine(endBox);
  for (b2Fixture* f : Candidates(*w, box)) {
    if (!w->Accepts(f, layerMask)) continue;
    Collider2D* c = ColliderOf(f);
    const b2Transform& fx = f->GetBody()->GetTransform();
    for (int32 k = 0; k < f->GetShape()->GetChildCount(); ++k) {
      b2DistanceProxy target;
      target.Set(f->GetShape(), k);
      b2DistanceInput di;
      // The target is proxy A and the capsule proxy B, because the cast below moves B by
      // translationB.
      di.proxyA = target;
      di.proxyB = capsule;
      di.transformA = fx;
      di.transformB = xf;
      di.useRadii = true;
      b2SimplexCache cache;
      // b2Distance reads the cache as a starting guess, so it must be marked empty for each new
      // pair of shapes.
      cache.count = 0;
      b2DistanceOutput dout;
      b2Distance(&dout, &cache, &di);
      RaycastHit2D h;
      // Tested before the sweep, so a starting overlap gives distance 0 and a normal against the
      // travel even when len is 0.
      if (dout.distance <= 0) {  // already overlapping
        h = MakeHit(c, FromB2(dout.pointA), -d, 0, 0);
      } else if (len > 0) {
        b2ShapeCastInput in;
        in.proxyA = target;
        in.proxyB = capsule;
        in.transformA = fx;
        in.transformB = xf;
        in.translationB = ToB2(travel);
        b2ShapeCastOutput out;
        // Skips only this child; the fixture's other children are still tried.
        if (!b2ShapeCast(&out, &in) || out.lambda > 1) continue;
        Vec2 n = FromB2(out.normal);
        if (Vec2::Dot(n, d) > 0) n = -n;  // face the caster
        // lambda is the share of the travel covered before contact: 0.25 of 8 units gives distance
        // 2.
        h = MakeHit(c, FromB2(out.point), n, out.lambda * len, out.lambda);
      } else {
        continue;
      }
      // Equal distances go to the older collider, so the result doesn't depend on the order of the
      // candidates.
      if (!best || h.distance < best.distance || (h.distance == best.distance && c->serial() < best.collider->serial()))
        best = h;
    }
  }
  return best;
}

}  // namespace eng
