// The intro's portal trigger and the timeline camera binder.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/content.h"
#include "support/shipped_content.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/timeline/timeline_director.h"
#include "engine/tween/tweens.h"
#include "engine/timeline/signal_receiver.h"
#include "game/core/game_events.h"
#include "game/cutscenes/timeline_camera_binder.h"

namespace {

// Loads small scenes from text, triggers one cutscene behaviour in each and checks the objects it
// acts on. Triggers are a body moved into a portal, frames passing for the camera binder, or a
// named signal given to a receiver. The tests share a fixture whose world moves on only when it is
// stepped, so waits are measured in simulated time at this step length. Checks are placed on both
// sides of a wait to show that an effect comes neither too early nor too late.
constexpr float kDt = 0.02f;

class CutsceneTest : public ::testing::Test {
 protected:
  // Runs ahead of the test body, so the tweens are installed before any scene is loaded.
  void SetUp() override { eng::tween::Install(world); }
  // Takes comma-separated objects without the enclosing array and replaces the scene that was
  // there. The asserts return from this helper only, so a test goes on after a failed load.
  void Load(const std::string& objects) {
    eng::LoadReport report;
    ASSERT_NE(world.LoadSceneFromText("T", R"({"objects": [)" + objects + "]}", eng::LoadSceneMode::Single, &report),
              nullptr);
    // A scene can come back non-null and still have reported errors, so the report is checked as
    // well.
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
  }
  eng::World world{beehive_test::ShippedContentCopy()};
};

// A kinematic walker on the given layer, and the portal 2 units to its left.
std::string Portal(const std::string& walkerLayer, bool withTarget) {
  // With widths of 1, the walker covers x from -0.5 to 0.5 and the portal from -2.5 to -1.5. They
  // do not touch until the test moves the walker.
  return R"({"name": "Walker", "layer": ")" + walkerLayer + R"(", "position": [0, 0],
              "behaviours": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [1, 1]}]},
            {"name": "Target", "position": [-3, 0]},
            {"name": "Portal", "position": [-2, 0], "behaviours": [{"type": "BoxCollider2D", "size": [1, 2], "isTrigger": true},
              {"type": "HeroMoveIntroCutscene", "exitingObjectLayer": 64, "doActionsWithExitingObject": true,
               "deactivateCollidingObjectAfter": 1.0, "playSfx": true)" +
         (withTarget ? R"(, "moveExitingObjectTo": "Target")" : "") + "}]}";
}

TEST_F(CutsceneTest, ThePortalTakesOnlyBodiesOfItsLayer) {
  struct Case {
    const char* layer;
    bool withTarget;
    // Whether the walker is inactive 0.5 s and 1.5 s after it enters, on either side of the
    // portal's 1.0 s wait.
    bool hiddenAt05, hiddenAt15;
    float xAtEnd;
  } cases[] = {
      {"Companion", false, false, false, -2.0f},  // another layer: nothing at all
      {"Hero", false, false, true, -2.0f},        // hidden where it stands, after the wait
      {"Hero", true, false, true, -3.0f},         // moved onto the target, hidden on arrival
  };
  for (const Case& c : cases) {
    Load(Portal(c.layer, c.withTarget));
    // Looked up again for every case, because each Load replaces the scene and its objects.
    eng::Object* walker = world.FindObject("Walker");
    eng::log::Capture log;
    walker->SetPosition({-2, 0, 0});  // step into the portal
    world.StepSeconds(0.5f, kDt);
    EXPECT_EQ(!walker->activeSelf(), c.hiddenAt05) << c.layer << c.withTarget;
    // Brings the total to 1.5 s, past the 1.0 s wait.
    world.StepSeconds(1.0f, kDt);
    EXPECT_EQ(!walker->activeSelf(), c.hiddenAt15) << c.layer << c.withTarget;
    // The walker is deactivated rather than destroyed, so its position can still be read. It ends
    // at -3 with a target and otherwise stays at -2, where the test put it.
    EXPECT_NEAR(walker->position().x, c.xAtEnd, 1e-3) << c.layer << c.withTarget;
  }
}

// The three lens sizes differ, 6 for the main camera, 3 for IntroCamera and 2 for Hidden, so a
// size that was copied can be told from one that was not.
TEST_F(CutsceneTest, TheBinderWaitsOneFrameThenBindsTheCameraTracksToTheMainCamera) {
  Load(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "orthographicSize": 6},
            {"type": "CameraBrain"}]},
          {"name": "IntroCamera", "behaviours": [{"type": "VirtualCamera", "orthographicSize": 3}]},
          {"name": "Hidden", "active": false, "behaviours": [{"type": "VirtualCamera", "orthographicSize": 2}]},
          {"name": "Director", "behaviours": [{"type": "TimelineDirector", "timeline": "intro", "playOnAwake": false},
            {"type": "TimelineCameraBinder", "director": "Director", "inheritLensSizeFromMainCam": true}]})");
  auto* director = world.FindObject("Director")->GetBehaviour<eng::TimelineDirector>();
  auto* brain = world.FindObject("Main Camera")->GetBehaviour<eng::CameraBrain>();
  world.StepFrames(1, kDt);
  EXPECT_NE(director->GetGenericBinding("Cameras"), &brain->object()) << "not on the first frame";
  // Still the size from the scene after one frame, so the lens is not copied ahead of the binding.
  EXPECT_FLOAT_EQ(world.FindObject("Hidden")->GetBehaviour<eng::VirtualCamera>()->orthographicSize, 2.f);
  world.StepFrames(1, kDt);
  // The binding is the object that holds the brain, not the brain itself, so the addresses of
  // objects are compared.
  EXPECT_EQ(director->GetGenericBinding("Cameras"), &brain->object());
  // The lens the main camera has when the binder acts (the brain already gave it the live virtual camera's).
  const float lens = world.FindObject("Main Camera")->GetBehaviour<eng::Camera>()->orthographicSize;
  EXPECT_FLOAT_EQ(world.FindObject("IntroCamera")->GetBehaviour<eng::VirtualCamera>()->orthographicSize, lens);
  EXPECT_FLOAT_EQ(world.FindObject("Hidden")->GetBehaviour<eng::VirtualCamera>()->orthographicSize, lens)
      << "inactive virtual cameras too";
}

TEST_F(CutsceneTest, WithoutABrainTheBinderOnlyWarns) {
  Load(R"({"name": "Main Camera", "tag": "MainCamera", "behaviours": [{"type": "Camera"}]},
          {"name": "Director", "behaviours": [{"type": "TimelineDirector", "timeline": "intro", "playOnAwake": false},
            {"type": "TimelineCameraBinder", "director": "Director"}]})");
  // The capture starts before the first step, and three frames go past the second one, in which
  // the binder acts.
  eng::log::Capture log;
  world.StepFrames(3, kDt);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "CameraBrain is missing on the main camera"));
}

}  // namespace

namespace {

// The signal carries only a name. The 52 that arrives with the event is the id of the controller
// on the object the receiver refers to.
TEST_F(CutsceneTest, TheShaftSignalPlacesTheNamedActivator) {
  Load(R"({"name": "Plug", "behaviours": [{"type": "SwitchActivatorController", "id": 52}]},
          {"name": "Receiver", "behaviours": [{"type": "BeehiveShaftSwitchActivetorSignalReceiver", "switchActivatorController": "Plug"}]})");
  // Collecting the ids in a list catches a repeated event as well as a wrong id.
  std::vector<int> placed;
  eng::Connection c =
      beehive::GameEvents::current()->onSwitchActivatorPlaced.Subscribe([&](int id) { placed.push_back(id); });
  EXPECT_TRUE(world.FindObject("Receiver")->GetBehaviour<eng::SignalReceiver>()->Receive("ActivateSwitch"));
  EXPECT_EQ(placed, std::vector<int>{52});
  // The callback refers to the local list, while the world in the fixture outlives the test body,
  // so the subscription has to end here.
  beehive::GameEvents::current()->onSwitchActivatorPlaced.Unsubscribe(c);
}

}  // namespace

namespace {

// With a wait of 1.0 s, the signals come at 0 and 0.6 s. The camera is still active at 1.2 s and
// gone at 1.7 s, which is 1.1 s after the second signal. Had the first wait gone on, the camera
// would have been off at the 1.2 s check.
TEST_F(CutsceneTest, TheShaftsFinaleHidesDorurAtOnceAndTheCameraAfterTheLastSignalsWait) {
  Load(R"({"name": "Dorur"}, {"name": "CutsceneCamera"},
          {"name": "Receiver", "behaviours": [{"type": "BeehiveShaftSignalReceiver", "dorur": "Dorur",
             "cutsceneCamera": "CutsceneCamera", "waitToFinalize": 1.0}]})");
  auto* receiver = world.FindObject("Receiver")->GetBehaviour<eng::SignalReceiver>();
  eng::Object* dorur = world.FindObject("Dorur");
  eng::Object* camera = world.FindObject("CutsceneCamera");
  world.Step(kDt);
  ASSERT_TRUE(receiver->Receive("FinalizeCutscene"));
  // Checked without a step in between, so Dorur must be hidden within the Receive call itself.
  EXPECT_FALSE(dorur->activeSelf());
  world.StepSeconds(0.6f, kDt);
  EXPECT_TRUE(camera->activeSelf());
  ASSERT_TRUE(receiver->Receive("FinalizeCutscene"));  // a second signal starts the wait over
  world.StepSeconds(0.6f, kDt);
  EXPECT_TRUE(camera->activeSelf()) << "1.2 s after the first signal, 0.6 s after the second";
  world.StepSeconds(0.5f, kDt);
  EXPECT_FALSE(camera->activeSelf());
}

TEST_F(CutsceneTest, TheShaftsFinaleWithoutACameraOnlyHidesDorur) {
  Load(R"({"name": "Dorur"},
          {"name": "Receiver", "behaviours": [{"type": "BeehiveShaftSignalReceiver", "dorur": "Dorur"}]})");
  world.Step(kDt);
  eng::log::Capture log;
  ASSERT_TRUE(world.FindObject("Receiver")->GetBehaviour<eng::SignalReceiver>()->Receive("FinalizeCutscene"));
  // Time runs on after the signal so that a delayed step that stumbled over the absent camera
  // would show up in the log counts.
  world.StepSeconds(1.5f, kDt);
  EXPECT_FALSE(world.FindObject("Dorur")->activeSelf());
  EXPECT_EQ(log.CountOf(eng::LogLevel::Error) + log.CountOf(eng::LogLevel::Warning), 0u);
}

}  // namespace
