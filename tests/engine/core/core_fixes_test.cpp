// Regression tests for faults found in the engine core (each named after what used to go wrong).
#include <chrono>
#include <functional>

#include "fixture.h"

namespace {
struct Counter : eng::EngineSystem {
  int begins = 0, updates = 0;
  void BeginFrame(eng::World&) override { ++begins; }
  void Update(eng::World&) override { ++updates; }
};
// Adds many systems from inside its own callbacks, the way a facility installs itself on first use
// (a task started from a contact callback, say). The world's loop used to iterate the very vector
// that AddSystem grows and re-sorts: a use after free.
struct Installer : eng::EngineSystem {
  bool done = false;
  void AfterFixedStep(eng::World& w, float) override {
    if (done) return;
    done = true;
    for (int i = 0; i < 40; ++i) w.AddSystem<Counter>();
  }
};
}  // namespace

TEST_F(CoreTest, ASystemAddedFromInsideASystemCallbackIsSafeAndJoinsFromTheNextPhase) {
  world.AddSystem<Installer>();
  world.Step(kDt);
  Counter* c = world.GetSystem<Counter>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->begins, 0);  // added after this frame's BeginFrame
  EXPECT_EQ(c->updates, 1);  // but in time for its Update
  world.Step(kDt);
  EXPECT_EQ(c->begins, 1);
}

TEST(CoreFixes, TheCurrentWorldIsRightWhateverOrderWorldsGoIn) {
  // World::Current used to keep one "previous" pointer: destroying worlds in creation order left it
  // pointing at a destroyed world.
  auto a = std::make_unique<eng::World>();
  auto b = std::make_unique<eng::World>();
  EXPECT_EQ(eng::World::Current(), b.get());
  auto c = std::make_unique<eng::World>();
  a.reset();
  EXPECT_EQ(eng::World::Current(), c.get());
  c.reset();
  EXPECT_EQ(eng::World::Current(), b.get());  // used to be the destroyed a
  b.reset();
}

TEST_F(CoreTest, ObjectsCanBeCreatedAfterEverySceneWasUnloaded) {
  // Unloading the last loaded scene left no active scene, and CreateObject dereferenced it.
  ASSERT_NE(world.LoadScene("Main"), nullptr);
  EXPECT_TRUE(world.UnloadScene("Main"));
  eng::Object* o = world.CreateObject("Late");
  ASSERT_NE(o, nullptr);
  ASSERT_NE(o->scene(), nullptr);
  EXPECT_EQ(o->scene(), world.activeScene());
  EXPECT_EQ(world.FindObject("Late"), o);
  EXPECT_NE(world.Instantiate("Crate", {0, 0, 0}), nullptr);
}

TEST_F(CoreTest, InstantiateAndCloneExist) {
  // Both were declared in world.h but never defined (a link error on first use).
  eng::Object* parent = world.CreateObject("Parent");
  parent->SetPosition({10, 0, 0});
  eng::Object* a = world.Instantiate("Crate", {12, 1, 0}, 0, parent);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), parent);
  EXPECT_EQ(a->position(), (eng::Vec3{12, 1, 0}));  // world position
  EXPECT_EQ(a->localPosition(), (eng::Vec3{2, 1, 0}));
  eng::Object* b = world.Clone(*a, {0, 0, 0}, 90);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(b->children().size(), 1u);
  EXPECT_EQ(b->tag, "Crate");
}

TEST_F(CoreTest, UnloadingABigSceneTakesLinearTime) {
  // Every destroyed behaviour used to be swept out of five lists, and every root out of the scene's
  // roots, one at a time: 10,000 objects took 0.3 s, 40,000 about 5 s. Now one pass: milliseconds.
  std::string text = "{\"objects\":[";
  for (int i = 0; i < 40000; ++i)
    text += std::string(i ? "," : "") + "{\"name\":\"O" + std::to_string(i) +
            "\",\"behaviours\":[{\"type\":\"TestRecorder\",\"recordLoop\":false}]}";
  text += "]}";
  ASSERT_NE(world.LoadSceneFromText("Big", text, eng::LoadSceneMode::Single), nullptr);
  world.Step(kDt);
  TestRecorder::Log().clear();
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(world.UnloadScene("Big"));
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(seconds, 1.0);
  EXPECT_EQ(TestRecorder::Count("?:OnDestroy"), 40000);
  EXPECT_EQ(world.BehaviourCount(), 0u);
  EXPECT_TRUE(world.AllObjects().empty());
}

TEST_F(CoreTest, AnObjectQueuedForDestructionAndThenDestroyedAtOnceIsNotTouchedAgain) {
  // The destroy queue held raw pointers: Destroy(o) then DestroyImmediate(o) left a pointer to freed
  // memory in it, read at the end of the next frame.
  eng::Object* o = world.CreateObject("Twice");
  o->AddBehaviour<TestRecorder>()->label = "twice";
  world.Destroy(o);
  world.Destroy(o->GetBehaviour<TestRecorder>());
  world.DestroyImmediate(o);
  world.Step(kDt);  // under the address sanitizer this used to be a use after free
  EXPECT_EQ(TestRecorder::Count("twice:OnDestroy"), 1);
}

TEST_F(CoreTest, LookupsDuringASceneUnloadStillFindTheObjectsNotYetDestroyed) {
  ASSERT_NE(world.LoadScene("Main"), nullptr);
  world.Step(kDt);
  struct Probe : eng::EngineSystem {
    eng::World* w = nullptr;
    bool sawCrate = false;
    void OnObjectDestroyed(eng::Object& o) override {
      if (o.name == "Manager") sawCrate = w->FindObject("Crate1") != nullptr && w->FindObject("Manager") == nullptr;
    }
  };
  auto* probe = world.AddSystem<Probe>();
  probe->w = &world;
  world.UnloadScene("Main");
  EXPECT_TRUE(probe->sawCrate);
}

// Finding by tag goes through the world's index; it must answer as a look at every object would: live,
// active (unless asked otherwise), in creation order, after tag changes, clones and destruction.
TEST_F(CoreTest, TheTagIndexFollowsTagChangesClonesAndDestruction) {
  auto names = [](const std::vector<eng::Object*>& v) {
    Strings out;
    for (eng::Object* o : v) out.push_back(o->name);
    return out;
  };
  eng::Object* a = world.CreateObject("A");
  eng::Object* b = world.CreateObject("B");
  eng::Object* c = world.CreateObject("C", a);
  EXPECT_EQ(world.FindWithTag("Crate"), nullptr);
  c->tag = "Crate";
  a->tag = "Crate";  // tagged after c, created before it: still first
  EXPECT_EQ(names(world.FindObjectsWithTag("Crate")), (Strings{"A", "C"}));
  EXPECT_EQ(world.FindWithTag("Crate"), a);
  EXPECT_EQ(names(world.FindObjectsWithTag("Untagged")), (Strings{"B"}));
  EXPECT_TRUE(a->CompareTag("Crate"));
  EXPECT_EQ(std::string("tag ") + a->tag, "tag Crate");

  a->SetActive(false);
  EXPECT_EQ(names(world.FindObjectsWithTag("Crate")), Strings{});
  EXPECT_EQ(names(world.FindObjectsWithTag("Crate", true)), (Strings{"A", "C"}));
  a->SetActive(true);

  eng::Object* copy = world.Clone(*a, {1, 0, 0}, 0);
  EXPECT_EQ(copy->tag, "Crate");
  EXPECT_EQ(names(world.FindObjectsWithTag("Crate")), (Strings{"A", "C", "A", "C"}));

  b->tag = "Crate";
  b->tag = "Untagged";
  world.Destroy(c);
  world.Step(kDt);
  EXPECT_EQ(world.FindObjectsWithTag("Crate"), (std::vector<eng::Object*>{a, copy, copy->children().at(0)}));
  world.DestroyImmediate(a);
  world.DestroyImmediate(copy);
  EXPECT_EQ(world.FindWithTag("Crate"), nullptr);
  EXPECT_EQ(world.FindWithTag("Untagged"), b);
  int seen = 0;
  world.ForEachWithTag("Untagged", [&](eng::Object& o) { seen += &o == b; });
  EXPECT_EQ(seen, 1);
}

// An animation resting on a key, a finished tween or a follower at its target writes the same pose every
// frame; each write used to count as a move, so physics and the drawing caches looked at the object again.
TEST_F(CoreTest, WritingTheValueATransformAlreadyHasIsNoMove) {
  eng::Object* parent = world.CreateObject("Parent");
  eng::Object* child = world.CreateObject("Child", parent);
  parent->SetPosition({1, 2, 0});
  parent->SetRotation(30);
  child->SetLocalPosition({3, 0, 0});
  child->SetLocalScale({2, 2, 1});
  const auto settled = child->transformVersion();
  struct Write {
    const char* what;
    std::function<void()> write;
    bool moves;
  };
  const Write writes[] = {
      {"same local position", [&] { child->SetLocalPosition({3, 0, 0}); }, false},
      {"same local rotation", [&] { child->SetLocalRotation(0); }, false},
      {"same local scale", [&] { child->SetLocalScale({2, 2, 1}); }, false},
      {"parent's same pose", [&] { parent->SetPositionAndRotation({1, 2, 0}, 30); }, false},
      {"new local position", [&] { child->SetLocalPosition({3, 1, 0}); }, true},
      {"new scale", [&] { child->SetLocalScale({1, 2, 1}); }, true},
      {"parent moved", [&] { parent->SetPosition({0, 0, 0}); }, true},
  };
  auto before = settled;
  for (const Write& w : writes) {
    w.write();
    const auto now = child->transformVersion();
    EXPECT_EQ(now != before, w.moves) << w.what;
    before = now;
  }
}
