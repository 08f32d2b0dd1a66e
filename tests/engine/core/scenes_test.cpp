// Scene loading: single and additive loads, unloads, objects kept across loads, loads asked for
// from inside a frame, and asynchronous loads that hold their activation.
#include "fixture.h"

namespace {
// Keeps the order of the given list, so the comparisons below also check the order in which scenes
// were loaded.
Strings Names(const std::vector<eng::Scene*>& scenes) {
  Strings out;
  for (auto* s : scenes) out.push_back(s->name);
  return out;
}
}  // namespace

// Loads a scene from inside its Update (of a given frame).
class TestLoader : public eng::Behaviour {
  ENG_BEHAVIOUR(TestLoader)
 public:
  std::string scene;
  // Frames count from 0, so the default skips the first step and asks in the second.
  long long atFrame = 1;
  void Update() override {
    // An exact match, so the load is asked for once although Update runs every frame.
    if (world().time.frameCount != atFrame) return;
    // A null return is read as "deferred": inside a frame there is no scene to hand back yet.
    bool later = world().LoadScene(scene, eng::LoadSceneMode::Single) == nullptr;
    TestRecorder::Log().push_back(later ? "loader:asked, loads later" : "loader:loaded at once");
  }
};
ENG_REGISTER(TestLoader)

TEST_F(CoreTest, AdditiveLoadKeepsTheLoadedScenesAndUnloadRemovesOnlyItsOwn) {
  ASSERT_NE(world.LoadScene("Main"), nullptr);
  world.Step(kDt);
  eng::Scene* extra = world.LoadScene("Extra", eng::LoadSceneMode::Additive);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(Names(world.LoadedScenes()), (Strings{"Main", "Extra"}));
  EXPECT_EQ(world.activeScene()->name, "Main");  // an additive load does not change the active scene
  EXPECT_EQ(extra->buildIndex, 1);
  EXPECT_NE(world.FindObject("Manager"), nullptr);
  // A lookup can be narrowed to one scene by putting its name and a colon before the object's
  // name.
  EXPECT_NE(world.FindObject("Extra:ExtraThing"), nullptr);
  world.Step(kDt);
  EXPECT_EQ(TestRecorder::Count("extra:Start"), 1);

  EXPECT_TRUE(world.UnloadScene("Extra"));
  EXPECT_EQ(Names(world.LoadedScenes()), (Strings{"Main"}));
  EXPECT_EQ(world.FindObject("ExtraThing"), nullptr);
  // No step has run since the unload, so outside a frame the objects are destroyed before
  // UnloadScene returns.
  EXPECT_EQ(TestRecorder::Of("extra").back(), "OnDestroy");
  EXPECT_NE(world.FindObject("Manager"), nullptr);
  EXPECT_EQ(TestRecorder::Count("manager:OnDestroy"), 0);
  EXPECT_FALSE(world.UnloadScene("Extra"));  // not loaded any more
}

TEST_F(CoreTest, ASingleLoadReplacesEveryLoadedSceneButKeepsPersistentObjects) {
  ASSERT_NE(world.LoadScene("Main"), nullptr);
  world.LoadScene("Extra", eng::LoadSceneMode::Additive);
  // Has to come before the single load below, which destroys whatever still belongs to a loaded
  // scene. The object moves to the persistent scene, as checked at the end.
  world.DontDestroyOnLoad(world.FindObject("Target"));
  world.Step(kDt);
  ASSERT_NE(world.LoadScene("Second"), nullptr);
  EXPECT_EQ(Names(world.LoadedScenes()), (Strings{"Second"}));
  EXPECT_EQ(world.activeScene()->name, "Second");
  EXPECT_EQ(world.FindObject("Manager"), nullptr);
  EXPECT_EQ(world.FindObject("ExtraThing"), nullptr);
  ASSERT_NE(world.FindObject("Target"), nullptr);  // kept across the load
  EXPECT_EQ(world.FindObject("Target")->scene(), world.persistentScene());
  EXPECT_EQ(TestRecorder::Of("manager").back(), "OnDestroy");
}

TEST_F(CoreTest, ALoadAskedForInsideAFrameHappensAtItsEnd) {
  world.LoadSceneFromText("Start", R"({"objects":[{"name":"L","behaviours":[{"type":"TestLoader"}]},
      {"name":"R","behaviours":[{"type":"TestRecorder","label":"old"}]}]})",
                          eng::LoadSceneMode::Single);
  // Valid only until the second step, which destroys the object together with its scene.
  auto* loader = world.FindObject("L")->GetBehaviour<TestLoader>();
  // TestLoader declares no fields, so the scene name is set here and not in the scene text.
  loader->scene = "Second";
  // Frame 0: the loader does not ask yet. The log is cleared afterwards so that the list below
  // holds frame 1 alone.
  world.Step(kDt);
  TestRecorder::Log().clear();
  world.Step(kDt);  // frame 1: asks in Update
  // L comes before R, so the request is logged ahead of old:Update. The old scene still finishes
  // its frame, LateUpdate included, and only then is it torn down and the new one woken. There is
  // no second:Start, since Start does not run within this step.
  EXPECT_EQ(TestRecorder::Log(), (Strings{"old:FixedUpdate", "loader:asked, loads later", "old:Update", "old:LateUpdate",
                                          "old:OnDisable", "old:OnDestroy", "second:Awake", "second:OnEnable"}));
  EXPECT_EQ(Names(world.LoadedScenes()), (Strings{"Second"}));
}

TEST_F(CoreTest, AnAsyncLoadHoldsAtPointNineUntilActivationIsAllowed) {
  ASSERT_NE(world.LoadScene("Main"), nullptr);
  world.Step(kDt);
  bool completed = false;
  auto op = world.LoadSceneAsync("Extra", eng::LoadSceneMode::Additive);
  // Set before the first step, while progress is still 0, so the load cannot activate ahead of the
  // checks.
  op->allowSceneActivation = false;
  op->completed = [&] { completed = true; };
  EXPECT_EQ(op->progress(), 0);
  EXPECT_FALSE(op->isDone());
  world.Step(kDt);
  EXPECT_FLOAT_EQ(op->progress(), 0.5f);
  world.Step(kDt);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  // Progress goes 0, 0.5, 0.9 over the first two steps and then stays put: however many more steps
  // run, only the flag lets it go on.
  for (int i = 0; i < 20; ++i) {
    world.Step(kDt);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
  }
  // While held, neither the scene nor its objects can be found from the world.
  EXPECT_EQ(world.FindObject("ExtraThing"), nullptr);
  EXPECT_EQ(world.GetSceneByName("Extra"), nullptr);
  op->allowSceneActivation = true;
  // One step after permission is enough to activate the scene, set progress to 1 and run the
  // completed callback.
  world.Step(kDt);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_TRUE(completed);
  EXPECT_NE(world.FindObject("ExtraThing"), nullptr);
  EXPECT_EQ(Names(world.LoadedScenes()), (Strings{"Main", "Extra"}));
}

TEST_F(CoreTest, AnAsyncUnloadAndAMissingSceneReportThroughTheirOperation) {
  ASSERT_NE(world.LoadScene("Main"), nullptr);
  world.LoadScene("Extra", eng::LoadSceneMode::Additive);
  auto un = world.UnloadSceneAsync("Extra");
  // The unload is carried out by a step, unlike the direct UnloadScene outside a frame.
  world.Step(kDt);
  EXPECT_TRUE(un->isDone());
  EXPECT_EQ(Names(world.LoadedScenes()), (Strings{"Main"}));
  eng::log::Capture cap;
  auto bad = world.LoadSceneAsync("NoSuchScene");
  // An unknown scene still gives an operation, already done and failed with no step in between, so
  // callers can test it like any other.
  EXPECT_TRUE(bad->isDone());
  EXPECT_TRUE(bad->failed());
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "NoSuchScene"));
}

TEST_F(CoreTest, SceneLoadedListenersHearEachLoad) {
  Strings heard;
  eng::Connection c = world.sceneLoaded.Subscribe([&](eng::Scene& s, eng::LoadSceneMode m) {
    // A plus sign marks an additive load, so one string checks both the scene and the mode.
    heard.push_back(s.name + (m == eng::LoadSceneMode::Additive ? "+" : ""));
  });
  world.LoadScene("Main");
  world.LoadScene("Extra", eng::LoadSceneMode::Additive);
  // From here on the listener is silent, which is why "Second" is missing from the expected list.
  world.sceneLoaded.Unsubscribe(c);
  world.LoadScene("Second");
  EXPECT_EQ(heard, (Strings{"Main", "Extra+"}));
}

namespace {
// Unloads its own scene from inside its Update.
class SelfUnloader : public eng::Behaviour {
  ENG_BEHAVIOUR(SelfUnloader)

 public:
  bool inUpdate = false;
  // Static because the behaviour is gone by the time the test reads the result.
  static inline bool destroyedInsideUpdate = false;
  void Update() override {
    inUpdate = true;
    // The flag is true only during this call, so OnDestroy can tell an immediate unload from a
    // deferred one. The write after the call relies on the object still being alive.
    world().UnloadScene(object().scene()->name);
    inUpdate = false;
  }
  void OnDestroy() override { destroyedInsideUpdate = inUpdate; }
};
ENG_REGISTER(SelfUnloader)
}  // namespace

TEST(SceneUnload, UnloadingFromInsideAFrameHappensAtTheEndOfTheFrame) {
  eng::World w;
  w.LoadSceneFromText("Own", R"({"objects": [{"name": "U", "behaviours": [{"type": "SelfUnloader"}]}]})",
                      eng::LoadSceneMode::Single);
  // Starts as true, so reading false afterwards proves that OnDestroy ran during the step, and ran
  // outside Update.
  SelfUnloader::destroyedInsideUpdate = true;
  w.Step(1.0f / 60);
  EXPECT_FALSE(SelfUnloader::destroyedInsideUpdate);
  EXPECT_EQ(w.GetSceneByName("Own"), nullptr);
  EXPECT_EQ(w.FindObject("U"), nullptr);
}
