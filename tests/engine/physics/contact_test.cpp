// Contact and trigger callbacks: order, both sides, bodies on parents, removal inside areas, layers.
#include "physics_fixture.h"

using eng::BodyType;
using eng::Vec2;
using Events = std::vector<std::string>;

namespace {
ContactRecorder* Record(eng::Object* o) { return o->AddBehaviour<ContactRecorder>(); }

// Hears contacts only through the recorder it derives from.
class InheritedRecorder : public ContactRecorder {
  ENG_BEHAVIOUR(InheritedRecorder)
};
// Wants only the enters.
class EnterCounter : public eng::Behaviour {
  ENG_BEHAVIOUR(EnterCounter)
 public:
  int enters = 0;
  void OnCollisionEnter2D(const eng::Collision2D&) override { ++enters; }
  void OnTriggerEnter2D(eng::Collider2D*) override { ++enters; }
};
}  // namespace
ENG_REGISTER(InheritedRecorder)
ENG_REGISTER(EnterCounter)

TEST_F(PhysicsTest, CollisionEnterStayExitReachBothSides) {
  eng::Object* ground = Ground();
  eng::Object* body = world.CreateObject("Hero");
  body->SetPosition({0, 1.5f});
  body->AddBehaviour<eng::Rigidbody2D>();
  eng::Object* feet = Box("Feet", {0, 1.5f}, {1, 1}, false, BodyType::Static, body);
  auto* onGround = Record(ground);
  auto* onBody = Record(body);  // the body's object hears about its child's collider
  auto* onFeet = Record(feet);
  Seconds(1);
  EXPECT_EQ(onGround->Transitions(), (Events{"CollisionEnter:Feet"}));
  EXPECT_EQ(onFeet->Transitions(), (Events{"CollisionEnter:Ground"}));
  EXPECT_EQ(onBody->Transitions(), (Events{"CollisionEnter:Ground"}));
  EXPECT_GT(onGround->Count("CollisionStay:Feet"), 10);
  // Contact points lie on the ground's top, normals point from the other side towards this one.
  ASSERT_FALSE(onFeet->collisions.empty());
  const eng::Collision2D& c = onFeet->collisions.back();
  EXPECT_EQ(c.otherRigidbody, nullptr);
  EXPECT_EQ(c.collider, feet->GetBehaviour<eng::Collider2D>());
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].point.y, 0, 0.02f);
  EXPECT_GT(c.contacts[0].normal.y, 0.9f);
  const eng::Collision2D& g = onGround->collisions.back();
  EXPECT_EQ(g.otherRigidbody, body->GetBehaviour<eng::Rigidbody2D>());
  EXPECT_LT(g.contacts.at(0).normal.y, -0.9f);
  EXPECT_TRUE(ground->GetBehaviour<eng::Collider2D>()->IsTouching(feet->GetBehaviour<eng::Collider2D>()));

  body->GetBehaviour<eng::Rigidbody2D>()->SetPosition({0, 5});
  Step();
  EXPECT_EQ(onGround->Transitions(), (Events{"CollisionEnter:Feet", "CollisionExit:Feet"}));
  EXPECT_EQ(onBody->Transitions(), (Events{"CollisionEnter:Ground", "CollisionExit:Ground"}));
}

// A box falls through a trigger area. What ends its stay inside, and what each side hears.
TEST_F(PhysicsTest, TriggerEnterStayExitArriveInOrderOnceEach) {
  enum class End { FallsThrough, Destroyed, Deactivated, DestroyedInCallback, DeactivatedInCallback };
  for (End end : {End::FallsThrough, End::Destroyed, End::Deactivated, End::DestroyedInCallback,
                  End::DeactivatedInCallback}) {
    SCOPED_TRACE(static_cast<int>(end));
    eng::Object* area = Box("Area", {0, 0}, {4, 2}, false);
    area->GetBehaviour<eng::Collider2D>()->isTrigger = true;
    eng::Object* box = Box("Box", {0, 2}, {0.5f, 0.5f}, true);
    eng::Ref<eng::Object> boxRef(box);
    auto* onArea = Record(area);
    auto* onBox = Record(box);
    if (end == End::DestroyedInCallback || end == End::DeactivatedInCallback)
      onBox->onEvent = [&, end](const std::string& kind, eng::Object&) {
        if (kind != "TriggerStay") return;
        if (end == End::DestroyedInCallback) world.Destroy(box);
        else box->SetActive(false);
      };
    Seconds(0.6f);
    ASSERT_FALSE(onArea->Transitions().empty());
    ASSERT_EQ(onArea->Transitions()[0], "TriggerEnter:Box");
    if (end == End::Destroyed) world.Destroy(box);
    if (end == End::Deactivated) box->SetActive(false);
    Seconds(1.5f);
    EXPECT_EQ(onArea->Transitions(), (Events{"TriggerEnter:Box", "TriggerExit:Box"}));
    EXPECT_EQ(onArea->Count("TriggerExit:Box"), 1);
    EXPECT_GE(onArea->Count("TriggerStay:Box"), 1);
    if (end == End::FallsThrough) {
      EXPECT_EQ(onBox->Transitions(), (Events{"TriggerEnter:Area", "TriggerExit:Area"}));
    }
    if (end == End::Deactivated || end == End::DeactivatedInCallback) {
      // Coming back inside the area enters again.
      box->SetActive(true);
      box->GetBehaviour<eng::Rigidbody2D>()->SetPosition({0, 0});
      box->GetBehaviour<eng::Rigidbody2D>()->gravityScale = 0;
      onBox->onEvent = nullptr;
      Step(2);
      EXPECT_EQ(onArea->Transitions(), (Events{"TriggerEnter:Box", "TriggerExit:Box", "TriggerEnter:Box"}));
    }
    world.DestroyImmediate(area);
    if (boxRef) world.DestroyImmediate(box);
    Step();
  }
}

TEST_F(PhysicsTest, DestroyingInsideCollisionCallbacksIsSafe) {
  eng::Object* ground = Ground();
  std::vector<eng::Object*> boxes;
  for (int i = 0; i < 3; ++i) boxes.push_back(Box("B" + std::to_string(i), {i * 1.5f, 1}, {1, 1}, true));
  auto* onGround = Record(ground);
  onGround->onEvent = [&](const std::string& kind, eng::Object& other) {
    if (kind == "CollisionEnter" && other.name == "B0") world.Destroy(&other);
    if (kind == "CollisionEnter" && other.name == "B1") other.SetActive(false);
    if (kind == "CollisionEnter" && other.name == "B2") world.Destroy(other.GetBehaviour<eng::Rigidbody2D>());
  };
  Seconds(1);
  EXPECT_EQ(onGround->Count("CollisionEnter:B0"), 1);
  EXPECT_EQ(onGround->Count("CollisionExit:B0"), 1);
  EXPECT_EQ(onGround->Count("CollisionExit:B1"), 1);
  // B2 lost its body: its collider is static now, and static colliders make no contacts.
  EXPECT_EQ(boxes[2]->GetBehaviour<eng::Collider2D>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(onGround->Count("CollisionExit:B2"), 1);
  EXPECT_EQ(onGround->Count("CollisionEnter:B2"), 1);
}

TEST_F(PhysicsTest, LayerMatrixFiltersContacts) {
  world.content().SetLayerName(8, "Hero");
  world.content().SetLayerName(9, "Ghost");
  world.content().SetLayerName(20, "High");
  struct Case {
    int boxLayer, groundLayer;
    bool collide;
    bool rests;
  } cases[] = {{8, 0, true, true}, {9, 0, false, false}, {20, 8, false, false}, {20, 0, true, true}};
  for (auto& c : cases) {
    world.content().SetLayersCollide(c.boxLayer, c.groundLayer, c.collide);
    eng::Object* ground = Ground();
    ground->layer = c.groundLayer;
    eng::Object* box = Box("Box", {0, 1}, {1, 1}, true);
    box->layer = c.boxLayer;
    Seconds(1);
    EXPECT_EQ(box->position().y > 0.4f, c.rests) << c.boxLayer << " on " << c.groundLayer;
    world.DestroyImmediate(ground);
    world.DestroyImmediate(box);
  }
  // A layer change at run time takes effect on contacts already touching.
  world.content().SetLayersCollide(9, 0, false);
  eng::Object* ground = Ground();
  eng::Object* box = Box("Box", {0, 1}, {1, 1}, true);
  Seconds(1);
  EXPECT_NEAR(box->position().y, 0.5f, 0.03f);
  box->layer = 9;
  Seconds(1);
  EXPECT_LT(box->position().y, 0.f);
  (void)ground;
}

TEST_F(PhysicsTest, KinematicBodiesMeetStaticTriggers) {
  eng::Object* area = Box("Area", {3, 0}, {1, 2}, false);
  area->GetBehaviour<eng::Collider2D>()->isTrigger = true;
  eng::Object* hero = Box("Hero", {0, 0}, {1, 1}, true, BodyType::Kinematic);
  hero->GetBehaviour<eng::Rigidbody2D>()->SetVelocity({5, 0});
  auto* onArea = Record(area);
  auto* onHero = Record(hero);
  Seconds(2);
  EXPECT_EQ(onArea->Transitions(), (Events{"TriggerEnter:Hero", "TriggerExit:Hero"}));
  EXPECT_EQ(onHero->Transitions(), (Events{"TriggerEnter:Area", "TriggerExit:Area"}));
}

// Contacts are told to the behaviours that take them, also through a base class that does.
TEST_F(PhysicsTest, ContactCallbacksReachTheTypesThatTakeThemAlsoThroughABase) {
  Ground();
  eng::Object* area = Box("Area", {0, 2}, {2, 1}, false);
  area->GetBehaviour<eng::Collider2D>()->isTrigger = true;
  eng::Object* ball = Box("Ball", {0, 4}, {0.5f, 0.5f}, true);
  auto* direct = Record(ball);
  auto* inherited = ball->AddBehaviour<InheritedRecorder>();
  auto* enters = ball->AddBehaviour<EnterCounter>();
  Seconds(2);
  EXPECT_EQ(direct->Transitions(), (Events{"TriggerEnter:Area", "TriggerExit:Area", "CollisionEnter:Ground"}));
  EXPECT_GT(direct->Count("CollisionStay:Ground"), 10);
  EXPECT_EQ(inherited->events, direct->events);
  EXPECT_EQ(enters->enters, 2);
}

// A kinematic body at rest keeps its trigger contacts without a new broad-phase lookup; any move of
// it, of the trigger, or a change of the trigger's shape is looked at again.
TEST_F(PhysicsTest, KinematicTriggerContactsAreLookedUpOnlyAfterAMove) {
  eng::Object* area = Box("Area", {0, 0}, {2, 2}, false);
  auto* areaCollider = area->GetBehaviour<eng::Collider2D>();
  areaCollider->isTrigger = true;
  eng::Object* hero = Box("Hero", {0, 0}, {1, 1}, true, BodyType::Kinematic);
  auto* onHero = Record(hero);
  Step();
  const std::size_t queries = physics.kinematicOverlapLookups();
  Step(10);
  EXPECT_EQ(physics.kinematicOverlapLookups(), queries) << "nothing moved: the last lookup holds";
  EXPECT_EQ(onHero->Count("TriggerStay:Area"), 10) << "and the contact goes on";
  struct Change {
    const char* what;
    std::function<void()> apply;
    const char* after;  // the hero's last transition
  };
  const Change changes[] = {
      {"the hero walks out", [&] { hero->SetPosition({3, 0}); }, "TriggerExit:Area"},
      {"the area comes to it", [&] { area->SetPosition({3, 0}); }, "TriggerEnter:Area"},
      {"the area shrinks away", [&] { static_cast<eng::BoxCollider2D*>(areaCollider)->size = {0.1f, 0.1f};
                                      area->SetPosition({4.5f, 0}); }, "TriggerExit:Area"},
      {"the area grows back", [&] { static_cast<eng::BoxCollider2D*>(areaCollider)->size = {4, 4}; }, "TriggerEnter:Area"},
      {"the hero drifts out", [&] { hero->GetBehaviour<eng::Rigidbody2D>()->SetVelocity({-20, 0}); }, "TriggerExit:Area"},
  };
  for (const Change& c : changes) {
    const std::size_t before = physics.kinematicOverlapLookups();
    c.apply();
    Step(3);
    EXPECT_GT(physics.kinematicOverlapLookups(), before) << c.what;
    EXPECT_EQ(onHero->Transitions().back(), c.after) << c.what;
  }
}

// Two kinematic bodies, one at rest and one moving through it: the moving one is looked up again each
// step, the one at rest keeps its overlaps, whichever of the two was made first.
TEST_F(PhysicsTest, AKinematicBodyAtRestAndOneMovingThroughItMeetOnce) {
  struct Case {
    float y;
    bool heroFirst;
    eng::Object* hero = nullptr;
    eng::Object* area = nullptr;
    ContactRecorder* onHero = nullptr;
    ContactRecorder* onArea = nullptr;
  };
  Case cases[] = {{0, true}, {20, false}};
  for (Case& c : cases) {
    for (int i = 0; i < 2; ++i) {
      if ((i == 0) == c.heroFirst) c.hero = Box("Hero", {-3, c.y}, {1, 1}, true, BodyType::Kinematic);
      else c.area = Box("Area", {0, c.y}, {1, 2}, true, BodyType::Kinematic);
    }
    c.area->GetBehaviour<eng::Collider2D>()->isTrigger = true;
    c.onHero = Record(c.hero);
    c.onArea = Record(c.area);
    c.hero->GetBehaviour<eng::Rigidbody2D>()->SetVelocity({3, 0});
  }
  // A third kinematic body at rest in a static trigger, meanwhile.
  eng::Object* glow = Box("Glow", {0, 10}, {1, 1}, false);
  glow->GetBehaviour<eng::Collider2D>()->isTrigger = true;
  auto* onLamp = Record(Box("Lamp", {0, 10}, {0.5f, 0.5f}, true, BodyType::Kinematic));
  Seconds(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroFirst ? "hero made first" : "area made first");
    EXPECT_EQ(c.onHero->Transitions(), (Events{"TriggerEnter:Area", "TriggerExit:Area"}));
    EXPECT_EQ(c.onArea->Transitions(), (Events{"TriggerEnter:Hero", "TriggerExit:Hero"}));
    EXPECT_EQ(c.onHero->Count("TriggerStay:Area"), c.onArea->Count("TriggerStay:Hero"));
    EXPECT_GT(c.onHero->Count("TriggerStay:Area"), 10);
  }
  EXPECT_EQ(onLamp->Transitions(), (Events{"TriggerEnter:Glow"}));
  EXPECT_GT(onLamp->Count("TriggerStay:Glow"), 50);
}

// Who hears about a contact follows the behaviours as they come and go during the contact, on the
// collider's object and on its body's object.
TEST_F(PhysicsTest, ListenersAddedOrRemovedDuringAContactAreHeardFromThenOn) {
  Ground();
  eng::Object* body = world.CreateObject("Hero");
  body->SetPosition({0, 0.5f});
  body->AddBehaviour<eng::Rigidbody2D>();
  eng::Object* feet = Box("Feet", {0, 0.5f}, {1, 1}, false, BodyType::Static, body);
  auto* first = Record(feet);
  Seconds(0.5f);
  ASSERT_GT(first->Count("CollisionStay:Ground"), 5);
  for (eng::Object* where : {feet, body}) {
    SCOPED_TRACE(where->name);
    auto* late = Record(where);
    Step(3);
    EXPECT_EQ(late->Count("CollisionStay:Ground"), 3) << "a listener added during the contact";
    world.Destroy(late);
    Step();  // destroyed at the end of this frame
    const int before = first->Count("CollisionStay:Ground");
    Step(3);
    EXPECT_EQ(first->Count("CollisionStay:Ground"), before + 3) << "the others go on hearing";
  }
}
