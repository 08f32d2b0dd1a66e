// The catalogue, loading by key, SceneLoad with its shortest loading time, and the scene triggers.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/canvas_group.h"
#include "support/game_harness.h"
#include "game/core/flow/load_scene_behaviour.h"
#include "game/core/flow/scene_load.h"
#include "game/core/flow/scene_load_trigger.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/flow/scene_transition_trigger.h"

namespace {

using beehive::SceneLoader;

const std::string kContent = std::string(BEEHIVE_TEST_DATA) + "/game_flow/content";
// Frame counts in these tests rest on this step: ten frames make one second.
constexpr float kDt = 0.1f;

class SceneLoadingTest : public ::testing::Test {
 protected:
  SceneLoadingTest() : g(kContent) {}
  // Wraps the objects into a scene named Start that replaces whatever was loaded, and fails the
  // test on any load error. Only the first root is returned, or null if there is none, so tests
  // that need several objects put them under one parent.
  eng::Object* Build(const std::string& objects) {
    eng::LoadReport report;
    eng::Scene* s = g->LoadSceneFromText("Start", R"({"objects": [)" + objects + "]}",
                                               eng::LoadSceneMode::Single, &report);
    EXPECT_TRUE(report.errors.empty()) << (report.errors.empty() ? "" : report.errors.front());
    return s && !s->roots.empty() ? s->roots.front() : nullptr;
  }
  void Frames(int n) { g->StepFrames(n, kDt); }
  beehive_test::GameWorld g;
};

TEST_F(SceneLoadingTest, TheCatalogueMapsKeysToBuildIndicesAndALaterEntryWins) {
  // The first alpha comes from a catalogue file and the last entry defines it again inline with
  // index 3, so 3 is what the lookup must give. beta keeps the 2 from its file, and the unknown
  // gamma gives -1.
  eng::Object* o = Build(R"({"name": "Loader", "behaviours": [{"type": "SceneLoader", "_sceneDataSOArray": [
      "alpha", "beta", {"UniqueName": "alpha", "SceneIndex": 3}]}]})");
  auto* loader = o->GetBehaviour<SceneLoader>();
  EXPECT_EQ(loader->IndexOf("alpha"), 3);
  EXPECT_EQ(loader->IndexOf("beta"), 2);
  EXPECT_EQ(loader->IndexOf("gamma"), -1);
  EXPECT_EQ(loader->_sceneDataSOArray[1].asset, "beta");
}

// The two mistakes surface in different places: an unreadable file is listed in the load report,
// while an index outside the build list is logged as an error by the loader.
TEST_F(SceneLoadingTest, BadCatalogueEntriesAreReportedByFileAndField) {
  eng::log::Capture log;
  eng::LoadReport report;
  g->LoadSceneFromText("Start", R"({"objects": [{"name": "Loader", "behaviours": [{"type": "SceneLoader",
      "_sceneDataSOArray": ["nowhere", {"UniqueName": "far", "SceneIndex": 9}]}]}]})",
                             eng::LoadSceneMode::Single, &report);
  ASSERT_FALSE(report.errors.empty());
  EXPECT_NE(report.errors.front().find("catalogue/nowhere.json: cannot be read"), std::string::npos)
      << report.errors.front();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "SceneLoader on 'Loader': _sceneDataSOArray[1] (far): SceneIndex 9 is not in the build list"));
}

TEST_F(SceneLoadingTest, AMissingKeyChangesNothing) {
  eng::log::Capture log;
  auto* loader = Build(R"({"name": "Loader", "behaviours": [{"type": "SceneLoader", "_sceneDataSOArray": ["alpha"]}]})")
                     ->GetBehaviour<SceneLoader>();
  loader->LoadSceneByIndex("nope");
  // The direct load logs a missing key as a plain message, the asynchronous one below logs the
  // same text as an error, so the level is part of each check.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Message, "No Scene found for ID: nope"));
  auto task = loader->LoadSceneByIndexAsync("nope");
  // With nothing to load the task is finished on return, so code awaiting it is not left hanging.
  EXPECT_TRUE(task.IsDone());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "No Scene found for ID: nope"));
  // Gives a load begun by mistake time to show itself.
  Frames(5);
  EXPECT_EQ(g.SceneNames(), std::vector<std::string>{"Start"});
  // The loader still works after the failed attempts. This load takes effect at once, without a
  // frame, and removes Start together with the loader, so the pointer must not be used afterwards.
  loader->LoadSceneByIndex("alpha");
  EXPECT_EQ(g.SceneNames(), std::vector<std::string>{"Alpha"});
}

// Notes what the world looked like at the moment the load by key completed.
eng::Task<> LoadAndLook(SceneLoader* loader, eng::World* world, bool* activeAtEnd, float* progressAtEnd) {
  // What follows runs as soon as the load completes, in the middle of a frame. The test itself
  // regains control only after the frame, when Beta is already active, so the state has to be
  // noted here.
  co_await loader->LoadSceneByIndexAsync("beta");
  *activeAtEnd = world->GetSceneByName("Beta") != nullptr;
  *progressAtEnd = loader->lastOperation()->progress();
}

TEST_F(SceneLoadingTest, TheAsyncLoadCompletesAtNinetyPercentBeforeTheSceneIsActive) {
  eng::log::Capture log;
  eng::Object* o = Build(R"({"name": "Loader", "behaviours": [{"type": "SceneLoader", "_sceneDataSOArray": ["beta"]}]})");
  // Beta replaces the Start scene. Without this the loader would go with it, and the waiting
  // coroutine reads it once more after the load.
  g->DontDestroyOnLoad(o);
  auto* loader = o->GetBehaviour<SceneLoader>();
  // Both start with the opposite of what is expected, so a coroutine that never got that far
  // cannot pass.
  bool activeAtEnd = true;
  float progressAtEnd = 0;
  auto task = LoadAndLook(loader, &g.world(), &activeAtEnd, &progressAtEnd);
  EXPECT_TRUE(log.Contains("Loaded scene: BetaScene ID: beta"));
  // The limit of 20 frames turns a load that never completes into a failure instead of an endless
  // loop.
  for (int frames = 0; !task.IsDone() && frames < 20; ++frames) Frames(1);
  ASSERT_TRUE(task.IsDone());
  EXPECT_FALSE(activeAtEnd) << "not active yet when the load by key completes";
  EXPECT_FLOAT_EQ(progressAtEnd, 0.9f);
  EXPECT_EQ(g.SceneNames(), std::vector<std::string>{"Beta"}) << "activated by the engine right after";
}

// Choosing and loading are separate steps: LoadNextScene and LoadPreviousScene set the selection
// and start the fade, and only LoadSelectedScene, which is not called here, would change scenes.
TEST_F(SceneLoadingTest, SceneLoadChoosesAndFadesWithoutChanging) {
  eng::Object* o = Build(R"({"name": "Door", "behaviours": [
      {"type": "CanvasGroup", "alpha": 0},
      {"type": "ScreenOverlayFading", "canvasGroup": "Door", "fadeDuration": 0.5, "fadeIn": true},
      {"type": "SceneLoad", "nextScene": "Alpha", "previousScene": "Beta", "screenOverlayFading": "Door"}]})");
  Frames(1);
  auto* load = o->GetBehaviour<beehive::SceneLoad>();
  load->LoadPreviousScene();
  EXPECT_EQ(load->selectedNextScene.SceneName(), "Beta");
  load->LoadNextScene();
  EXPECT_EQ(load->selectedNextScene.SceneName(), "Alpha");
  // Ten frames are 1.0 second, twice the fade's 0.5, so the overlay has fully faded in.
  Frames(10);
  EXPECT_FLOAT_EQ(o->GetBehaviour<eng::CanvasGroup>()->alpha, 1.f);
  EXPECT_EQ(g.SceneNames(), std::vector<std::string>{"Start"});
}

TEST_F(SceneLoadingTest, SceneLoadActivatesInTheFirstFrameAfterTheShortestLoadingTime) {
  eng::Object* o = Build(R"({"name": "Door", "behaviours": [{"type": "SceneLoad", "nextScene": "Gamma",
                             "minimumLoadTime": 2}]})");
  Frames(1);
  auto* load = o->GetBehaviour<beehive::SceneLoad>();
  load->LoadNextScene();
  // Loads what the line before has selected, so the order of the two calls matters.
  load->LoadSelectedScene();
  EXPECT_TRUE(load->IsLoading());
  // The load itself is ready after three frames; activation waits for the time.
  Frames(18);
  // Still absent after 18 frames and present after one more: the pair pins the exact frame, so a
  // change to kDt or minimumLoadTime means counting again.
  EXPECT_EQ(g.SceneNames(), std::vector<std::string>{"Start"});
  Frames(1);  // 2.0 s have passed in this frame's sequence step
  EXPECT_EQ(g.SceneNames(), std::vector<std::string>{"Gamma"});
}

TEST_F(SceneLoadingTest, ATransitionTriggerReactsOnlyToTheHeroLayer) {
  eng::Object* root = Build(R"({"name": "Level", "children": [
      {"name": "Door", "behaviours": [{"type": "SceneLoad", "nextScene": "Alpha", "previousScene": "Beta",
                                       "minimumLoadTime": 0}]},
      {"name": "Trigger", "behaviours": [{"type": "SceneTransitionTrigger", "sceneLoad": "Level/Door",
                                          "isNextScene": false}]},
      {"name": "Stone", "layer": "Default", "behaviours": [{"type": "BoxCollider2D"}]},
      {"name": "Hero", "layer": "Hero", "behaviours": [{"type": "BoxCollider2D"}]}]})");
  Frames(1);
  // The trigger method is called directly with a collider, so the test depends on no physics
  // contact.
  auto* trigger = root->Find("Trigger")->GetBehaviour<beehive::SceneTransitionTrigger>();
  auto* load = root->Find("Door")->GetBehaviour<beehive::SceneLoad>();
  trigger->OnTriggerEnter2D(root->Find("Stone")->GetBehaviour<eng::Collider2D>());
  EXPECT_FALSE(load->IsLoading());
  // The wrong layer must leave the selection empty too, not merely hold back the load.
  EXPECT_FALSE(load->selectedNextScene.IsSet());
  trigger->OnTriggerEnter2D(root->Find("Hero")->GetBehaviour<eng::Collider2D>());
  EXPECT_TRUE(load->IsLoading());
  // isNextScene is false on this trigger, so the previous scene, Beta, is chosen rather than
  // Alpha.
  EXPECT_EQ(load->selectedNextScene.SceneName(), "Beta");
  Frames(5);
  EXPECT_EQ(g.SceneNames(), std::vector<std::string>{"Beta"});
}

TEST_F(SceneLoadingTest, ALoadTriggerSkipsLoadedScenesAndUnloadsEveryCopy) {
  eng::Object* root = Build(R"({"name": "Level", "children": [
      {"name": "Trigger", "behaviours": [{"type": "SceneLoadTrigger", "scenesToLoad": ["Alpha", "Beta"],
                                          "scenesToUnload": ["Gamma"]}]},
      {"name": "Stone", "behaviours": [{"type": "BoxCollider2D"}]},
      {"name": "Hero", "tag": "Hero", "behaviours": [{"type": "BoxCollider2D"}]}]})");
  // Alpha is on the trigger's load list and already present, so it must not be doubled. Gamma is
  // loaded twice to show that unloading by name removes both copies.
  g->LoadScene("Alpha", eng::LoadSceneMode::Additive);
  g->LoadScene("Gamma", eng::LoadSceneMode::Additive);
  g->LoadScene("Gamma", eng::LoadSceneMode::Additive);
  Frames(1);
  auto* trigger = root->Find("Trigger")->GetBehaviour<beehive::SceneLoadTrigger>();
  trigger->OnTriggerEnter2D(root->Find("Stone")->GetBehaviour<eng::Collider2D>());
  // Loads run over several frames, so an unwanted reaction to the stone would need this time to
  // appear.
  Frames(10);
  EXPECT_EQ(g.SceneNames(), (std::vector<std::string>{"Start", "Alpha", "Gamma", "Gamma"}));
  // This trigger is tested with the Hero tag, whereas the transition trigger above goes by the
  // layer.
  trigger->OnTriggerEnter2D(root->Find("Hero")->GetBehaviour<eng::Collider2D>());
  Frames(10);
  EXPECT_EQ(g.SceneNames(), (std::vector<std::string>{"Start", "Alpha", "Beta"}));
}

TEST_F(SceneLoadingTest, LoadSceneBehaviourChangesToItsScene) {
  eng::Object* o = Build(R"({"name": "Button", "behaviours": [{"type": "LoadSceneBehaviour", "sceneToLoad": "Gamma"}]})");
  o->GetBehaviour<beehive::LoadSceneBehaviour>()->LoadScene();
  // The change is not immediate; four frames let the load finish.
  Frames(4);
  EXPECT_EQ(g.SceneNames(), std::vector<std::string>{"Gamma"});
}

TEST_F(SceneLoadingTest, ASceneFieldNamingAnUnknownSceneIsReported) {
  eng::LoadReport report;
  g->LoadSceneFromText("Start", R"({"objects": [{"name": "Button", "behaviours": [
      {"type": "LoadSceneBehaviour", "sceneToLoad": {"sceneName": "Nowhere"}}]}]})",
                             eng::LoadSceneMode::Single, &report);
  // An assertion, because the next line reads the first element and would be out of bounds on an
  // empty list.
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_NE(report.errors[0].find("LoadSceneBehaviour.sceneToLoad: unknown scene \"Nowhere\""), std::string::npos)
      << report.errors[0];
}

}  // namespace
