/*
 * Plays a world the way a user does: Driver turns world points, objects and interface paths into
 * touches on sink(), and lets time pass through Frame(). Both come from the subclass, so the same
 * gestures work on a bare world and on the whole app. Press, Move, Release and Key send an event
 * without stepping, while the taps and drags built on them step frames in between. TestWorld is
 * the Driver that owns its world and installs the facilities asked for.
 */
#include "support/world_harness.h"

#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"

#include <cmath>

#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/app_options.h"
#include "engine/platform/engine_systems.h"
#include "engine/platform/input_system_sink.h"
#include "engine/render/camera.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/ui_render_system.h"

namespace beehive_test {

void Driver::Frames(int n) {
  for (int i = 0; i < n; ++i)
    if (!Frame()) return;
}

// Rounds to whole frames at 60 a second: 0.5 s is 30 frames, and 0.01 s (0.6 of a frame) still
// steps one.
void Driver::Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }

// Tests the condition before each frame and once more after the last, so a change made by the
// final frame counts. A limit of 3 seconds allows 180 frames; a frame that returns false ends the
// wait as failed.
bool Driver::StepUntil(const std::function<bool()>& pred, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (pred()) return true;
    if (!Frame()) return false;
  }
  return pred();
}

eng::Object* Driver::Find(const std::string& path) { return world().FindObject(path); }

std::vector<std::string> Driver::SceneNames() {
  std::vector<std::string> out;
  for (eng::Scene* s : world().LoadedScenes()) out.push_back(s->name);
  return out;
}

eng::Vec2 Driver::ScreenOf(eng::Vec2 p) const {
  eng::Camera* cam = eng::Camera::Main();
  return cam ? cam->WorldToScreenPoint({p.x, p.y, 0}) : eng::Vec2{};
}

// Prefers the collider's centre, since an object's position can lie away from the area that takes
// touches.
eng::Vec2 Driver::PointOf(eng::Object& object) {
  eng::Vec2 c;
  if (ColliderCentre(object, c)) return c;
  eng::Vec3 p = object.position();
  return {p.x, p.y};
}

eng::Vec2 Driver::PointOf(const std::string& path) {
  eng::Object* o = Find(path);
  EXPECT_NE(o, nullptr) << "no object " << path;
  return o ? PointOf(*o) : eng::Vec2{};
}

void Driver::Press(eng::Vec2 p) { sink().TouchDown(0, ScreenOf(p)); }
void Driver::Move(eng::Vec2 p) { sink().TouchMove(0, ScreenOf(p)); }
void Driver::Release(eng::Vec2 p) { sink().TouchUp(0, ScreenOf(p)); }
void Driver::Key(const std::string& key, bool down) { sink().KeyEvent(key, down); }

// Looks for a laid-out element whose graphic sits on this very object, so a parent without a
// graphic gives (-1, -1) even when its children are drawn. Callers test for a negative x.
eng::Vec2 Driver::ScreenPointOfUi(const std::string& path) {
  eng::Object* o = Find(path);
  if (!o) return {-1, -1};
  for (const eng::UiElement& e : eng::CollectUi(world(), eng::Camera::ScreenWidth(), eng::Camera::ScreenHeight()))
    if (e.graphic && &e.graphic->object() == o) return e.toScreen.Apply(e.rect.center());
  return {-1, -1};
}

void Driver::TapScreen(eng::Vec2 screen, int holdFrames, int afterFrames) {
  sink().TouchDown(0, screen);
  Frames(holdFrames);
  sink().TouchUp(0, screen);
  Frames(afterFrames);
}

bool Driver::TapUi(const std::string& path, int holdFrames, int afterFrames) {
  eng::Vec2 at = ScreenPointOfUi(path);
  if (at.x < 0) return false;
  TapScreen(at, holdFrames, afterFrames);
  return true;
}

void Driver::Tap(eng::Vec2 p, int holdFrames, int afterFrames) {
  Press(p);
  Frames(holdFrames);
  Release(p);
  Frames(afterFrames);
}

void Driver::TapObject(const std::string& path, int holdFrames, int afterFrames) { Tap(PointOf(path), holdFrames, afterFrames); }

// Three frames down and six up start the second press nine frames after the first, 0.15 s at 60
// frames a second.
void Driver::DoubleTap(eng::Vec2 p) {
  Press(p);
  Frames(3);
  Release(p);
  Frames(6);
  Tap(p);
}

void Driver::DoubleTapObject(const std::string& path) { DoubleTap(PointOf(path)); }

void Driver::Drag(eng::Vec2 from, eng::Vec2 to, int frames) {
  Press(from);
  Frame();
  for (int i = 1; i <= frames; ++i) {
    // Counting from 1 makes the last move land on the target before the release: from x = 0 to 2
    // in 4 frames, the moves go to 0.5, 1, 1.5 and 2.
    float t = static_cast<float>(i) / static_cast<float>(frames);
    Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    Frame();
  }
  Release(to);
  Frame();
}

void Driver::DragObject(const std::string& path, eng::Vec2 to, int frames) { Drag(PointOf(path), to, frames); }

TestWorld::TestWorld(unsigned facilities, const std::string& contentDir, const std::string& root) {
  content_ = std::make_shared<eng::Content>();
  if (contentDir.empty()) {
    content_->InitForTests(root);
  } else {
    std::vector<std::string> errors;
    loaded_ = content_->Load(contentDir, errors);
    EXPECT_TRUE(loaded_) << (errors.empty() ? contentDir : errors.front());
  }
  world_ = std::make_unique<eng::World>(content_);
  if (facilities & kEverything) {
    eng::AppOptions options;
    options.headless = true;
    systems_ = eng::EngineSystems::Install(*world_, options);
    eng::Camera::SetScreenSize(1280, 720);
  }
  // The lookup avoids adding a second audio system when the engine systems above already brought
  // one.
  if ((facilities & kAudio) && !world_->GetSystem<eng::AudioSystem>())
    world_->AddSystem<eng::AudioSystem>(eng::AudioOutput::Offline);
  if ((facilities & kInput) && !world_->GetSystem<eng::InputSystem>()) world_->AddSystem<eng::InputSystem>();
  if (facilities & kPhysics) eng::PhysicsSystem::Ensure(*world_);
  if (facilities & kUi) eng::AddUiSystems(*world_);
  // Read after the installs, so it finds the input system whichever step added it, and is null if
  // none did.
  input_ = world_->GetSystem<eng::InputSystem>();
}

TestWorld::~TestWorld() {
  // Quit needs the world alive, and the world is then destroyed while systems_ still exists; keep
  // this order.
  if (quitAtEnd) world_->Quit();
  world_.reset();
  systems_.reset();
}

bool TestWorld::Frame() {
  world_->Step(kFrame);
  return true;
}

void TestWorld::Put(const std::string& relative, const std::string& json) {
  content_->PutDocument(content_->PathOf(relative), json);
}

eng::Scene* TestWorld::LoadText(const std::string& name, const std::string& json) {
  eng::LoadReport report;
  eng::Scene* s = world_->LoadSceneFromText(name, json, eng::LoadSceneMode::Single, &report);
  // Each load error fails the test, even when a scene was returned.
  for (auto& e : report.errors) ADD_FAILURE() << e;
  return s;
}

eng::Scene* TestWorld::Load(const std::string& scene) {
  eng::Scene* s = world_->LoadScene(scene);
  EXPECT_NE(s, nullptr) << "scene " << scene;
  return s;
}

eng::InputSink& TestWorld::sink() {
  if (systems_) return systems_->input();
  // Without the engine systems, an adapter onto the world's input system is made on first use and
  // kept for later calls.
  if (!ownSink_) ownSink_ = std::make_unique<eng::InputSystemSink>(input_);
  return *ownSink_;
}

bool TestWorld::ColliderCentre(eng::Object& object, eng::Vec2& centre) {
  // The first enabled collider wins; with none, centre is left untouched and the caller must not
  // read it.
  for (eng::Collider2D* c : object.GetBehavioursInChildren<eng::Collider2D>())
    if (c->enabled()) {
      centre = c->bounds().center();
      return true;
    }
  return false;
}

}  // namespace beehive_test
