// Callback order for scene objects and template instances, the first frame, destruction, and
// references that read as unset once their target is gone.
#include <algorithm>

#include "fixture.h"

// Destroys its victim (or only the victim's recorder) in its Update of a given frame.
class TestKiller : public eng::Behaviour {
  ENG_BEHAVIOUR(TestKiller)
 public:
  // References rather than pointers: once a victim is gone they read as unset, and the tests in
  // Update skip it.
  eng::Ref<eng::Object> victim;
  eng::Ref<eng::Behaviour> victimBehaviour;
  // The first step is frame 0, so by default the victim has already had its Start when the killer
  // acts.
  long long atFrame = 1;
  void Update() override {
    if (world().time.frameCount != atFrame) return;
    TestRecorder::Log().push_back("killer:Update");
    if (victim) world().Destroy(victim.get());
    if (victimBehaviour) world().Destroy(victimBehaviour.get());
  }
};
ENG_REGISTER(TestKiller)

// Makes an instance of a template in its Update of a given frame.
class TestSpawner : public eng::Behaviour {
  ENG_BEHAVIOUR(TestSpawner)
 public:
  long long atFrame = 1;
  // Stays null until the chosen frame. It is a plain pointer, so it does not become unset when the
  // instance is destroyed.
  eng::Object* spawned = nullptr;
  void Update() override {
    if (world().time.frameCount != atFrame) return;
    // The entries on both sides of Instantiate show which callbacks run inside the call itself.
    TestRecorder::Log().push_back("spawner:Update");
    spawned = world().Instantiate("Crate", {7, 0, 0});
    TestRecorder::Log().push_back("spawner:after Instantiate");
  }
};
ENG_REGISTER(TestSpawner)

namespace {
// The leading dashes set a test's own marks apart from the "label:Callback" entries of the
// recorders.
void Marker(const std::string& m) { TestRecorder::Log().push_back("--" + m); }
// Takes a name or a path such as "Manager/Child" and gives null if there is no such object.
TestRecorder* RecorderOn(eng::World& w, const std::string& path) {
  eng::Object* o = w.FindObject(path);
  return o ? o->GetBehaviour<TestRecorder>() : nullptr;
}
}  // namespace

TEST_F(CoreTest, SceneObjectsGetCreatedEnabledFirstFrameLoopDisabledDestroyedInOrder) {
  ASSERT_NE(world.LoadScene("Main"), nullptr);
  // Created and enabled when the scene loads, parents before children, in file order; the inactive
  // "Sleeper" is not even created (awoken) yet.
  EXPECT_EQ(TestRecorder::Log(), (Strings{"manager:Awake", "manager:OnEnable", "child:Awake", "child:OnEnable",
                                          "crate:Awake", "crate:OnEnable", "lid1:Awake", "lid1:OnEnable"}));
  TestRecorder::Log().clear();
  world.Step(kDt);
  // Each phase goes through all recorders before the next one begins, and Start comes before the
  // first FixedUpdate. One step is exactly one physics step long, so FixedUpdate appears once per
  // recorder.
  EXPECT_EQ(TestRecorder::Log(),
            (Strings{"manager:Start", "child:Start", "crate:Start", "lid1:Start",                      //
                     "manager:FixedUpdate", "child:FixedUpdate", "crate:FixedUpdate", "lid1:FixedUpdate",  //
                     "manager:Update", "child:Update", "crate:Update", "lid1:Update",                  //
                     "manager:LateUpdate", "child:LateUpdate", "crate:LateUpdate", "lid1:LateUpdate"}));
  world.Step(kDt);
  // Destroy only queues the object: the manager still gets all three loop callbacks of the
  // following step before OnDisable and OnDestroy.
  world.Destroy(world.FindObject("Manager"));
  world.Step(kDt);
  EXPECT_EQ(TestRecorder::Of("manager"),  // (the log was cleared after Awake and OnEnable)
            (Strings{"Start", "FixedUpdate", "Update", "LateUpdate", "FixedUpdate", "Update",
                     "LateUpdate", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
  // The child goes with its parent: both disabled, then both destroyed.
  auto& log = TestRecorder::Log();
  // Gives the index of the first match, or the length of the log if there is none. A missing entry
  // would therefore count as the latest, which is why the child's last callback is checked
  // separately below.
  auto pos = [&](const std::string& e) { return std::find(log.begin(), log.end(), e) - log.begin(); };
  EXPECT_LT(pos("child:OnDisable"), pos("manager:OnDestroy"));
  EXPECT_LT(pos("manager:OnDestroy"), pos("child:OnDestroy"));
  EXPECT_EQ(TestRecorder::Of("child").back(), "OnDestroy");
  // One more step, to show that a destroyed behaviour gets no further callbacks.
  world.Step(kDt);
  EXPECT_EQ(TestRecorder::Of("manager").back(), "OnDestroy");
}

TEST_F(CoreTest, TemplateInstancesGetTheSameOrderAndTheirFirstFrameNextFrame) {
  eng::Object* host = world.CreateObject("Spawner");
  // The spawner is no recorder, so only the lines it writes itself appear in the log.
  auto* spawner = host->AddBehaviour<TestSpawner>();
  world.Step(kDt);  // frame 0: the spawner's Start
  Marker("frame 1");
  world.Step(kDt);  // frame 1: instantiates in Update
  Marker("frame 2");
  world.Step(kDt);
  EXPECT_EQ(TestRecorder::Log(),
            (Strings{"--frame 1", "spawner:Update", "crate:Awake", "crate:OnEnable", "lid:Awake", "lid:OnEnable",
                     "spawner:after Instantiate",  // no loop callback in the frame it was made in
                     "--frame 2", "crate:Start", "lid:Start", "crate:FixedUpdate", "lid:FixedUpdate", "crate:Update",
                     "lid:Update", "crate:LateUpdate", "lid:LateUpdate"}));
  ASSERT_NE(spawner->spawned, nullptr);
  EXPECT_EQ(spawner->spawned->name, "Crate");
  EXPECT_EQ(spawner->spawned->tag, "Crate");
  EXPECT_EQ(spawner->spawned->position(), (eng::Vec3{7, 0, 0}));
  // The crate stands at y = 0, so the lid's world height equals its offset within the template.
  EXPECT_EQ(spawner->spawned->Find("Lid")->position().y, 0.5f);
  world.Destroy(spawner->spawned);
  world.Step(kDt);
  EXPECT_EQ(TestRecorder::Of("crate").back(), "OnDestroy");
  EXPECT_EQ(TestRecorder::Of("lid").back(), "OnDestroy");
}

TEST_F(CoreTest, EachTemplateInstanceReferencesItsOwnParts) {
  eng::Object* a = world.Instantiate("Crate", {0, 0, 0});
  eng::Object* b = world.Instantiate("Crate", {5, 0, 0});
  ASSERT_TRUE(a && b);
  auto* ra = a->GetBehaviour<TestRecorder>();
  auto* rb = b->GetBehaviour<TestRecorder>();
  // A reference from one part of a template to another must point into the same instance. If it
  // were copied as it stands, both crates would share one lid.
  EXPECT_EQ(ra->target.get(), a->Find("Lid"));
  EXPECT_EQ(rb->target.get(), b->Find("Lid"));
  EXPECT_EQ(ra->number, 3);
  // The object holds its layer in a form that the content turns back into a name.
  EXPECT_EQ(world.content().LayerName(a->layer), "Platform");
  // A copy of a live object does the same.
  eng::Object* c = world.Clone(*a, {9, 9, 0}, 45);
  ASSERT_NE(c, nullptr);
  auto* rc = c->GetBehaviour<TestRecorder>();
  EXPECT_EQ(rc->target.get(), c->Find("Lid"));
  EXPECT_EQ(rc->label, "crate");
  EXPECT_EQ(c->position(), (eng::Vec3{9, 9, 0}));
  EXPECT_FLOAT_EQ(c->rotation(), 45);
  // Two instances and one copy make three. They are logged as "crate", so the label is already in
  // place when Awake runs, unlike for a behaviour added in code.
  EXPECT_EQ(TestRecorder::Count("crate:Awake"), 3);
}

TEST_F(CoreTest, InstantiatingAMissingTemplateLogsAndGivesNothing) {
  // Collects what is logged while it is in scope, so the error can be checked for the name of the
  // template.
  eng::log::Capture cap;
  EXPECT_EQ(world.Instantiate("NoSuchTemplate", {0, 0, 0}), nullptr);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "NoSuchTemplate"));
  // A reference that names no template gives null as well.
  EXPECT_EQ(world.Instantiate(eng::TemplateRef{}, {0, 0, 0}), nullptr);
}

TEST_F(CoreTest, TheFirstFrameComesExactlyOnce) {
  ASSERT_NE(world.LoadScene("Main"), nullptr);
  world.Step(kDt);
  auto* child = RecorderOn(world, "Manager/Child");
  eng::Object* manager = world.FindObject("Manager");
  // Switched off and on between two steps: OnDisable and OnEnable run again, but Start must not.
  child->SetEnabled(false);
  child->SetEnabled(true);
  // Deactivating the parent disables the child's behaviour too, although the child itself is not
  // touched.
  manager->SetActive(false);
  world.Step(kDt);
  manager->SetActive(true);
  world.StepFrames(3, kDt);
  EXPECT_EQ(TestRecorder::Count("child:Start"), 1);
  EXPECT_EQ(TestRecorder::Count("manager:Start"), 1);
  // The three are the load, SetEnabled(true) and the manager's reactivation. The two OnDisable
  // calls below come from SetEnabled(false) and the manager's deactivation.
  EXPECT_EQ(TestRecorder::Count("child:OnEnable"), 3);
  EXPECT_EQ(TestRecorder::Count("child:OnDisable"), 2);

  // An object that starts inactive is created when first activated, and gets its first frame after.
  EXPECT_EQ(TestRecorder::Of("sleeper"), Strings{});
  // Lookup by name finds the object although it is inactive and has had no callback yet.
  eng::Object* sleeper = world.FindObject("Sleeper");
  ASSERT_NE(sleeper, nullptr);
  sleeper->SetActive(true);
  // Both callbacks run inside SetActive, before the next step.
  EXPECT_EQ(TestRecorder::Of("sleeper"), (Strings{"Awake", "OnEnable"}));
  world.Step(kDt);
  // A second round of deactivation and activation, with steps between, must repeat neither Awake
  // nor Start.
  sleeper->SetActive(false);
  world.Step(kDt);
  sleeper->SetActive(true);
  world.Step(kDt);
  EXPECT_EQ(TestRecorder::Count("sleeper:Start"), 1);
  EXPECT_EQ(TestRecorder::Count("sleeper:Awake"), 1);
}

TEST_F(CoreTest, ADisabledBehaviourIsCreatedButGetsItsFirstFrameOnlyOnceEnabled) {
  world.LoadSceneFromText("T", R"({"objects":[{"name":"A","behaviours":[
      {"type":"TestRecorder","label":"off","enabled":false}]}]})",
                          eng::LoadSceneMode::Single);
  world.StepFrames(2, kDt);
  // Unlike a behaviour on an inactive object, a disabled one on an active object is awoken at
  // load. It then waits without OnEnable, Start or loop callbacks.
  EXPECT_EQ(TestRecorder::Of("off"), Strings{"Awake"});
  RecorderOn(world, "A")->SetEnabled(true);
  world.Step(kDt);
  // OnEnable comes from SetEnabled itself; Start and the loop callbacks follow in the next step.
  EXPECT_EQ(TestRecorder::Of("off"), (Strings{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(CoreTest, DestroyedObjectsReadAsUnsetThroughEveryReference) {
  ASSERT_NE(world.LoadScene("Main"), nullptr);
  world.Step(kDt);
  // Three kinds of reference are watched: a local one to an object, a field inside a behaviour,
  // and one to a behaviour on a child object.
  eng::Ref<eng::Object> target = world.FindObject("Target");
  auto* manager = RecorderOn(world, "Manager");
  eng::Ref<TestRecorder> child = RecorderOn(world, "Manager/Child");
  ASSERT_TRUE(target.IsSet());
  ASSERT_TRUE(manager->target.IsSet());
  ASSERT_TRUE(child);

  world.Destroy(target.get());
  EXPECT_TRUE(target.IsSet());  // until the end of the frame
  world.Step(kDt);
  EXPECT_FALSE(target.IsSet());
  EXPECT_TRUE(target == nullptr);
  EXPECT_EQ(target.get(), nullptr);
  EXPECT_FALSE(manager->target);  // a field reference too
  EXPECT_EQ(world.FindObject("Target"), nullptr);

  world.Destroy(world.FindObject("Manager"));
  world.Step(kDt);
  EXPECT_FALSE(child);  // the child's behaviour went with its parent object
  // With the manager and its child gone, the crate's recorder is the first one left in the scene.
  EXPECT_EQ(world.FindObjectOfType<TestRecorder>(true)->label, "crate");
}

TEST_F(CoreTest, DestructionHappensAtTheEndOfTheFrame) {
  // The killer comes first in the scene, so its Update runs before the victim's. Only then does
  // the victim's Update in the same frame show that destruction waits.
  world.LoadSceneFromText("T", R"({"objects":[
      {"name":"Killer","behaviours":[{"type":"TestKiller"}]},
      {"name":"Victim","behaviours":[{"type":"TestRecorder","label":"victim"}],
       "children":[{"name":"Part","behaviours":[{"type":"TestRecorder","label":"part"}]}]}]})",
                          eng::LoadSceneMode::Single);
  world.FindObject("Killer")->GetBehaviour<TestKiller>()->victim = world.FindObject("Victim");
  world.Step(kDt);  // frame 0
  // Drops the callbacks from loading and frame 0, so the comparison covers only the frame of the
  // destruction.
  TestRecorder::Log().clear();
  world.Step(kDt);  // frame 1: destroyed in the killer's Update
  // The victim still gets the rest of the frame (its Update and LateUpdate), then goes.
  EXPECT_EQ(TestRecorder::Log(),
            (Strings{"victim:FixedUpdate", "part:FixedUpdate", "killer:Update", "victim:Update", "part:Update",
                     "victim:LateUpdate", "part:LateUpdate", "victim:OnDisable", "part:OnDisable", "victim:OnDestroy",
                     "part:OnDestroy"}));
  EXPECT_EQ(world.FindObject("Victim"), nullptr);
  // The part went with its parent, so its full path leads nowhere either.
  EXPECT_EQ(world.FindObject("Victim/Part"), nullptr);
  TestRecorder::Log().clear();
  world.Step(kDt);
  EXPECT_TRUE(TestRecorder::Log().empty());
}

TEST_F(CoreTest, DestroyingOnlyABehaviourLeavesItsObject) {
  world.LoadSceneFromText("T", R"({"objects":[{"name":"Killer","behaviours":[{"type":"TestKiller"}]},
      {"name":"Victim","behaviours":[{"type":"TestRecorder","label":"victim"}]}]})",
                          eng::LoadSceneMode::Single);
  auto* killer = world.FindObject("Killer")->GetBehaviour<TestKiller>();
  eng::Ref<eng::Behaviour> rec = RecorderOn(world, "Victim");
  killer->victimBehaviour = rec;
  // Two steps are frames 0 and 1; the killer acts in the second, and the behaviour is gone when
  // that frame ends.
  world.StepFrames(2, kDt);
  EXPECT_FALSE(rec);
  EXPECT_NE(world.FindObject("Victim"), nullptr);
  EXPECT_EQ(world.FindObject("Victim")->GetBehaviour<TestRecorder>(), nullptr);
  // The behaviour gets its closing callbacks just as it would if its whole object were destroyed.
  EXPECT_EQ(TestRecorder::Of("victim").back(), "OnDestroy");
}

TEST_F(CoreTest, DelayedDestructionFollowsGameTime) {
  eng::Object* a = world.CreateObject("A");
  eng::Object* b = world.CreateObject("B");
  eng::Ref<eng::Object> ra = a, rb = b;
  // Only game time counts. After 0.1 + 0.2 = 0.3 s, b is past its 0.2 s and a is not yet at 0.5 s;
  // the two seconds at time scale 0 add nothing, and the last 0.3 s bring a to 0.6 s.
  world.Destroy(a, 0.5f);
  world.Destroy(b, 1.0f);
  world.Destroy(b, 0.2f);  // the earlier of two schedules wins
  world.StepSeconds(0.1f, kDt);
  EXPECT_TRUE(ra && rb);
  world.StepSeconds(0.2f, kDt);
  EXPECT_TRUE(ra);
  EXPECT_FALSE(rb);
  world.time.timeScale = 0;  // game time stands still: so does the countdown
  world.StepSeconds(2, kDt);
  EXPECT_TRUE(ra);
  world.time.timeScale = 1;
  world.StepSeconds(0.3f, kDt);
  EXPECT_FALSE(ra);
}

TEST_F(CoreTest, AnObjectCreatedInCodeGetsItsFirstFrameNextFrame) {
  eng::Object* o = world.CreateObject("Made");
  auto* r = o->AddBehaviour<TestRecorder>();
  r->label = "made";  // set after Awake/OnEnable ran inside AddBehaviour: those log as "?"
  world.Step(kDt);
  EXPECT_EQ(TestRecorder::Of("?"), (Strings{"Awake", "OnEnable"}));
  EXPECT_EQ(TestRecorder::Of("made"), (Strings{"Start", "FixedUpdate", "Update", "LateUpdate"}));
}
