// Queries: layer masks, the colliders under a screen point, ray and capsule casts, overlaps, triggers.
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "physics_fixture.h"

using eng::Physics2D;
using eng::Vec2;

TEST_F(PhysicsTest, LayerMaskFiltersQueries) {
  eng::Object* a = Box("OnDefault", {0, 0}, {1, 1}, false);
  eng::Object* b = Box("OnNine", {0, 0}, {1, 1}, false);
  b->layer = 9;
  struct Case {
    int mask;
    std::vector<std::string> found;
  } cases[] = {
      {-1, {"OnDefault", "OnNine"}}, {1 << 0, {"OnDefault"}}, {1 << 9, {"OnNine"}}, {1 << 3, {}}, {(1 << 9) | 1, {"OnDefault", "OnNine"}},
  };
  for (auto& c : cases) {
    std::vector<std::string> point, ray, box;
    for (auto* col : Physics2D::OverlapPointAll({0.2f, 0.2f}, c.mask)) point.push_back(col->object().name);
    for (auto& h : Physics2D::RaycastAll({-5, 0}, {1, 0}, 10, c.mask)) ray.push_back(h.collider->object().name);
    for (auto* col : Physics2D::OverlapBoxAll({0.8f, 0}, {0.5f, 0.5f}, 45, c.mask)) box.push_back(col->object().name);
    EXPECT_EQ(point, c.found) << c.mask;
    EXPECT_EQ(ray, c.found) << c.mask;
    EXPECT_EQ(box, c.found) << c.mask;
  }
  (void)a;
}

TEST_F(PhysicsTest, CollidersUnderAScreenPointComeNearestFirst) {
  // The order: nearest to the camera (smallest z here) first; equal z in creation order.
  Load(R"({"objects": [
    {"name": "Cam", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "Ground", "tag": "Walk", "position": [0, -1, 0], "behaviours": [{"type": "BoxCollider2D", "size": [10, 4]}]},
    {"name": "Brick", "tag": "Brick", "position": [0.5, 0, -1], "behaviours": [{"type": "BoxCollider2D"}]},
    {"name": "Zone", "tag": "Fly", "position": [0, 0, 0], "behaviours": [{"type": "CircleCollider2D", "radius": 2, "isTrigger": true}]},
    {"name": "Bee", "tag": "Companion", "position": [0, 0, -2], "behaviours": [{"type": "CircleCollider2D", "radius": 0.3}]},
    {"name": "Behind", "tag": "Drag", "position": [0, 0, -20], "behaviours": [{"type": "BoxCollider2D"}]},
    {"name": "Elsewhere", "tag": "Jump", "position": [4, 4, 0], "behaviours": [{"type": "BoxCollider2D"}]}
  ]})");
  eng::Camera::SetScreenSize(800, 600);
  eng::Camera* cam = eng::Camera::Main();
  ASSERT_NE(cam, nullptr);
  auto tags = [](const std::vector<eng::RaycastHit2D>& hits) {
    std::vector<std::string> t;
    for (auto& h : hits) t.push_back(h.collider->object().tag);
    return t;
  };
  // The colliders under a screen point: the query takes the camera's ray through it.
  auto under = [cam](Vec2 screen, float distance, int layerMask = -1) {
    return Physics2D::GetRayIntersectionAll(cam->ScreenPointToRay(screen), distance, layerMask);
  };
  Vec2 center{400, 300};
  EXPECT_EQ(tags(under(center, 100)),
            (std::vector<std::string>{"Companion", "Brick", "Walk", "Fly"}));
  auto hits = under(center, 100);
  EXPECT_FLOAT_EQ(hits[0].distance, 8);
  EXPECT_FLOAT_EQ(hits[0].point.x, 0);
  // Masks and distance limit the hits; triggers can be left out.
  world.FindObject("Brick")->layer = 5;
  EXPECT_EQ(tags(under(center, 100, ~(1 << 5))),
            (std::vector<std::string>{"Companion", "Walk", "Fly"}));
  EXPECT_EQ(tags(under(center, 8.5f)), (std::vector<std::string>{"Companion"}));
  physics.SetQueriesHitTriggers(false);
  EXPECT_EQ(tags(under(center, 100)),
            (std::vector<std::string>{"Companion", "Brick", "Walk"}));
  physics.SetQueriesHitTriggers(true);
  // Empty space under the finger: nothing.
  Vec2 corner = cam->WorldToScreenPoint({-6, 4, 0});
  EXPECT_TRUE(under(corner, 100).empty());
}

TEST_F(PhysicsTest, RaycastReportsTheFirstHit) {
  Box("Wall", {5, 0}, {1, 4}, false);
  Box("Far", {9, 0}, {1, 4}, false);
  eng::RaycastHit2D h = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider->object().name, "Wall");
  EXPECT_NEAR(h.point.x, 4.5f, 1e-4f);
  EXPECT_NEAR(h.normal.x, -1, 1e-4f);
  EXPECT_NEAR(h.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}, 10).fraction, 0.45f, 1e-5f);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  // A ray starting inside a collider hits it at once.
  eng::RaycastHit2D inside = Physics2D::Raycast({5, 0}, {1, 0}, 10);
  EXPECT_EQ(inside.collider->object().name, "Wall");
  EXPECT_FLOAT_EQ(inside.distance, 0);
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20).size(), 2u);
}

TEST_F(PhysicsTest, QueriesSeeTransformWritesAtOnce) {
  eng::Object* o = Box("Mover", {0, 0}, {1, 1}, false);
  o->SetPosition({10, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  ASSERT_NE(Physics2D::OverlapPoint({10, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({10.9f, 0}, 0.5f), o->GetBehaviour<eng::Collider2D>());
}

// A character stands on a ledge; the ground test is a capsule cast down from its feet.
TEST_F(PhysicsTest, CapsuleCastFindsGroundBelowAndMissesALedgeBeside) {
  world.content().SetLayerName(6, "Ground");
  eng::Object* floor = Box("Floor", {0, -0.5f}, {4, 1}, false);
  floor->layer = 6;
  eng::Object* ledge = Box("Ledge", {3.5f, 1}, {2, 0.5f}, false);  // beside and above the feet
  ledge->layer = 6;
  struct Case {
    Vec2 origin;
    float distance;
    int mask;
    const char* expected;  // nullptr: no hit
  } cases[] = {
      {{0, 0.4f}, 1, 1 << 6, "Floor"},    // feet above the floor
      {{0, 0.02f}, 0.5f, 1 << 6, "Floor"},  // standing on it: already touching
      {{0, 0.4f}, 0.2f, 1 << 6, nullptr},   // too short
      {{0, 0.4f}, 1, 1 << 3, nullptr},      // other layer only
      {{2.3f, 0.4f}, 1, 1 << 6, nullptr},   // past the floor's edge, next to the ledge, nothing below
      {{3.5f, 2}, 1, 1 << 6, "Ledge"},      // on top of the ledge
  };
  for (auto& c : cases) {
    eng::RaycastHit2D h = Physics2D::CapsuleCast(c.origin, {0.5f, 0.3f}, eng::CapsuleDirection2D::Horizontal, 0,
                                                 {0, -1}, c.distance, c.mask);
    SCOPED_TRACE(std::to_string(c.origin.x) + "," + std::to_string(c.origin.y));
    if (!c.expected) {
      EXPECT_FALSE(h);
      continue;
    }
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->object().name, c.expected);
    EXPECT_GT(h.normal.y, 0.9f);
    float top = h.collider->bounds().max.y;
    float expectedDistance = std::max(0.f, c.origin.y - 0.15f - top);
    EXPECT_NEAR(h.distance, expectedDistance, 0.03f);
    EXPECT_NEAR(h.fraction * c.distance, h.distance, 1e-4f);
  }
}

TEST_F(PhysicsTest, TriggersAreQueriedUnlessSwitchedOff) {
  eng::Object* t = Box("Area", {0, 0}, {2, 2}, false);
  t->GetBehaviour<eng::Collider2D>()->isTrigger = true;
  EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}));
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics2D::queriesHitTriggers());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
  EXPECT_FALSE(Physics2D::CapsuleCast({0, 3}, {0.5f, 1}, eng::CapsuleDirection2D::Vertical, 0, {0, -1}, 5));
}
