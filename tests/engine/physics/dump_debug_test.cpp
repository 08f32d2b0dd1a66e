// What tools outside the game see: the state dump and the debug drawing hooks.
#include "engine/core/dump.h"
#include "engine/core/json.h"
#include "engine/physics/physics_debug_draw.h"
#include "engine/physics/target_joint2d.h"
#include "physics_fixture.h"

// Checks the dump through its parsed JSON rather than its text, so key order and spacing do not
// matter. The crate supplies the live body and the ground supplies the fixed box.
TEST_F(PhysicsTest, StateDumpCarriesBodiesAndColliderBounds) {
  LoadFile("box_on_ground.json");
  Find("Crate")->GetBehaviour<eng::Rigidbody2D>()->gravityScale = 0.5f;
  // The crate has to be in mid-fall when the dump is taken, since the velocity check below wants a
  // downward speed above 0.5.
  Seconds(0.2f);
  eng::JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(eng::DumpWorldState(world), error)) << error;
  // The value checks sit inside the matching branches, so without these flags a dump lacking
  // either behaviour would pass.
  bool sawGround = false, sawBody = false;
  eng::JsonView objects = doc.Root().Get("objects");
  for (std::size_t i = 0; i < objects.Size(); ++i) {
    eng::JsonView o = objects.At(i);
    std::string name;
    o.Get("name").GetString(name);
    eng::JsonView bs = o.Get("behaviours");
    for (std::size_t k = 0; k < bs.Size(); ++k) {
      eng::JsonView b = bs.At(k);
      std::string type;
      b.Get("type").GetString(type);
      if (type == "BoxCollider2D" && name == "Ground") {
        sawGround = true;
        std::string kind;
        b.Get("kind").GetString(kind);
        EXPECT_EQ(kind, "Box");
        // Both start at the opposite of the expected value, so a read that leaves them untouched
        // fails the test.
        bool trigger = true, enabled = false;
        b.Get("isTrigger").GetBool(trigger);
        b.Get("enabled").GetBool(enabled);
        EXPECT_FALSE(trigger);
        EXPECT_TRUE(enabled);
        float x0 = 0, y1 = 0;
        b.Get("boundsMin").At(0).GetFloat(x0);
        b.Get("boundsMax").At(1).GetFloat(y1);
        EXPECT_FLOAT_EQ(x0, -10);
        EXPECT_FLOAT_EQ(y1, 0);
      }
      if (type == "Rigidbody2D") {
        sawBody = true;
        std::string bodyType;
        b.Get("bodyType").GetString(bodyType);
        EXPECT_EQ(bodyType, "Dynamic");
        float vy = 0, g = 0;
        b.Get("velocity").At(1).GetFloat(vy);
        b.Get("gravityScale").GetFloat(g);
        EXPECT_LT(vy, -0.5f);
        EXPECT_FLOAT_EQ(g, 0.5f);
      }
    }
  }
  EXPECT_TRUE(sawGround);
  EXPECT_TRUE(sawBody);
}

TEST_F(PhysicsTest, DebugDrawHandsOverShapesJointsAndContacts) {
  Ground();
  // The ground's top is y = 0 and this box spans 0 to 1, so their contact points lie on that line.
  eng::Object* box = Box("Box", {0, 0.5f}, {1, 1}, true);
  eng::Object* ball = world.CreateObject("Ball");
  ball->SetPosition({3, 0.5f});
  ball->AddBehaviour<eng::Rigidbody2D>();
  ball->AddBehaviour<eng::CircleCollider2D>();
  box->AddBehaviour<eng::TargetJoint2D>();
  // Contacts come out of the simulation, so steps have to run before there are any to draw.
  Step(3);
  int polygons = 0, circles = 0, lines = 0, points = 0;
  eng::PhysicsDebugSink sink;
  // The callbacks count what matches the scene, such as a circle of radius 0.5 near x = 3, so
  // misplaced shapes lower the totals.
  sink.polygon = [&](const std::vector<eng::Vec2>& p, eng::Color) { polygons += p.size() == 4 ? 1 : 0; };
  sink.circle = [&](eng::Vec2 c, float r, eng::Color) { circles += (std::fabs(r - 0.5f) < 1e-4f && c.x > 2.9f) ? 1 : 0; };
  sink.line = [&](eng::Vec2, eng::Vec2, eng::Color) { ++lines; };
  sink.point = [&](eng::Vec2 p, eng::Color) { points += std::fabs(p.y) < 0.05f ? 1 : 0; };
  eng::DrawPhysicsDebug(world, sink);
  EXPECT_EQ(polygons, 2);  // ground and box
  EXPECT_EQ(circles, 1);
  EXPECT_GE(lines, 1);     // the circle's axis and the joint
  EXPECT_GE(points, 3);    // contact points on the ground line
  int onlyShapes = 0;
  eng::PhysicsDebugSink count;
  count.point = [&](eng::Vec2, eng::Color) { ++onlyShapes; };
  // With just the first flag on, the contacts that gave points above must give none.
  eng::DrawPhysicsDebug(world, count, {true, false, false});
  EXPECT_EQ(onlyShapes, 0);
}
