/*
 * Draws the physics world through the caller's sink. Box2D walks its own shapes and joints and
 * calls back into a Forward object, which converts each call to engine vectors and colours and
 * passes it on. Contact points take a separate path: once Box2D is done they are read straight
 * from its contact list and sent to the sink's point callback.
 */
#include "engine/physics/physics_debug_draw.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

Color C(const b2Color& c) { return {c.r, c.g, c.b, c.a}; }

class Forward : public b2Draw {
 public:
  explicit Forward(const PhysicsDebugSink& s) : s_(s) {}
  void DrawPolygon(const b2Vec2* v, int32 n, const b2Color& c) override { Poly(v, n, c); }
  void DrawSolidPolygon(const b2Vec2* v, int32 n, const b2Color& c) override { Poly(v, n, c); }
  void DrawCircle(const b2Vec2& center, float radius, const b2Color& c) override {
    if (s_.circle) s_.circle(FromB2(center), radius, C(c));
  }
  void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& c) override {
    if (s_.circle) s_.circle(FromB2(center), radius, C(c));
    if (s_.line) s_.line(FromB2(center), FromB2(center + radius * axis), C(c));
  }
  void DrawSegment(const b2Vec2& a, const b2Vec2& b, const b2Color& c) override {
    if (s_.line) s_.line(FromB2(a), FromB2(b), C(c));
  }
  void DrawTransform(const b2Transform&) override {}
  void DrawPoint(const b2Vec2& p, float, const b2Color& c) override {
    if (s_.point) s_.point(FromB2(p), C(c));
  }

 private:
  void Poly(const b2Vec2* v, int32 n, const b2Color& c) {
    if (!s_.polygon) return;
    std::vector<Vec2> pts;
    for (int32 i = 0; i < n; ++i) pts.push_back(FromB2(v[i]));
    s_.polygon(pts, C(c));
  }
  // A reference, not a copy: the sink must outlive this object, which it does because Forward
  // exists only inside one DrawPhysicsDebug call.
  const PhysicsDebugSink& s_;
};

}  // namespace

void DrawPhysicsDebug(World& world, const PhysicsDebugSink& sink, PhysicsDebugOptions options) {
  PhysicsSystem* sys = PhysicsSystem::Find(world);
  if (!sys) return;
  PhysicsWorld& w = sys->impl();
  Forward f(sink);
  uint32 flags = 0;
  if (options.shapes) flags |= b2Draw::e_shapeBit;
  if (options.joints) flags |= b2Draw::e_jointBit;
  f.SetFlags(flags);
  if (flags) {
    w.b2.SetDebugDraw(&f);
    w.b2.DebugDraw();
    // The drawer is a local, so Box2D must let go of its address before this function returns.
    w.b2.SetDebugDraw(nullptr);
  }
  if (!options.contacts || !sink.point) return;
  for (b2Contact* c = w.b2.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    // Only the first pointCount points are filled in: one for a circle on a box, up to two for
    // polygons.
    for (int32 i = 0; i < c->GetManifold()->pointCount; ++i) sink.point(FromB2(wm.points[i]), {1, 0.9f, 0.2f, 1});
  }
}

}  // namespace eng
