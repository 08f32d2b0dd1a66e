#pragma once
// The test harness: a headless world with the facilities a test chooses, on the shipped content or a
// test folder, stepped in 1/60 s frames, with taps, double taps and drags going through the input
// layer by world point or by object. Engine only; the game's part is in game_harness.h.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "support/files.h"

namespace eng {
class EngineSystems;
class InputSink;
class InputSystem;
}  // namespace eng

namespace beehive_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// What a test world is given besides the core.
enum Facility : unsigned {
  kNoFacility = 0,
  kAudio = 1u << 0,    // offline mixing: what plays can be measured
  kInput = 1u << 1,    // the input system alone
  kPhysics = 1u << 2,  // the physics system alone
  kUi = 1u << 3,       // the interface systems (event system and canvas drawing)
  kEverything = 1u << 4,  // every engine facility, installed as a headless run installs it
};

// The game's own content folder.
inline std::string ShippedContentDir() { return BEEHIVE_CONTENT_DIR; }

// Taps, double taps and drags through device input, and frame stepping; shared by test worlds and
// runs of the whole game.
class Driver {
 public:
  virtual ~Driver() = default;
  virtual eng::World& world() = 0;
  // One frame of 1/60 s; false when the run has ended.
  virtual bool Frame() = 0;

  void Frames(int n);
  // Whole frames, rounded: Seconds(0.05f) is three frames.
  void Seconds(float s);
  // Steps until pred holds; false after `seconds` of frames.
  bool StepUntil(const std::function<bool()>& pred, float seconds);

  eng::Object* Find(const std::string& path);
  // Names of the loaded scenes, in load order.
  std::vector<std::string> SceneNames();
  template <class T>
  T* Get(const std::string& path) {
    eng::Object* o = Find(path);
    return o ? o->GetBehaviour<T>() : nullptr;
  }

  // Game-area pixel of a world point through the main camera.
  eng::Vec2 ScreenOf(eng::Vec2 worldPoint) const;
  // Where a player touches an object: the centre of its first enabled collider, else its position.
  eng::Vec2 PointOf(eng::Object& object);
  eng::Vec2 PointOf(const std::string& path);

  // A finger press held `holdFrames` frames, then `afterFrames` frames after the release.
  void Tap(eng::Vec2 worldPoint, int holdFrames = 3, int afterFrames = 1);
  void TapObject(const std::string& objectPath, int holdFrames = 3, int afterFrames = 1);
  // Two taps 0.15 s apart (press to press), as a player's double tap.
  void DoubleTap(eng::Vec2 worldPoint);
  void DoubleTapObject(const std::string& objectPath);
  // Press at `from`, move to `to` in even steps over `frames` frames, release.
  void Drag(eng::Vec2 from, eng::Vec2 to, int frames = 12);
  void DragObject(const std::string& objectPath, eng::Vec2 to, int frames = 12);
  // The halves of a gesture, for tests that time them themselves.
  // Interface elements: the screen centre of the graphic on that object, or (-1, -1) when it shows none.
  eng::Vec2 ScreenPointOfUi(const std::string& objectPath);
  // A tap at a screen point; a tap on a shown interface element (false when it is not shown).
  void TapScreen(eng::Vec2 screen, int holdFrames = 3, int afterFrames = 1);
  bool TapUi(const std::string& objectPath, int holdFrames = 3, int afterFrames = 1);

  void Press(eng::Vec2 worldPoint);
  void Move(eng::Vec2 worldPoint);
  void Release(eng::Vec2 worldPoint);
  void Key(const std::string& key, bool down);

 protected:
  virtual eng::InputSink& sink() = 0;
  virtual bool ColliderCentre(eng::Object& object, eng::Vec2& centre) = 0;
};

class TestWorld : public Driver {
 public:
  // contentDir: a folder with a project.json, read as the game reads it (a fault fails the test);
  // empty: a small in-memory project that accepts every tag, rooted at `root` for its files.
  explicit TestWorld(unsigned facilities = kNoFacility, const std::string& contentDir = "",
                     const std::string& root = ".");
  ~TestWorld() override;
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  eng::World& world() override { return *world_; }
  eng::World* operator->() { return world_.get(); }
  eng::Content& content() { return *content_; }
  // The content folder was read without a fault.
  bool loaded() const { return loaded_; }
  eng::InputSystem* input() const { return input_; }
  eng::EngineSystems* systems() const { return systems_.get(); }
  bool Frame() override;
  // Ends the run as the app does (OnApplicationQuit everywhere) when the world goes; off by default.
  bool quitAtEnd = false;

  // A content file held in the cache only.
  void Put(const std::string& relative, const std::string& json);
  // A scene from text or from the content; load errors fail the test.
  eng::Scene* LoadText(const std::string& name, const std::string& json);
  eng::Scene* Load(const std::string& scene);

 protected:
  eng::InputSink& sink() override;
  bool ColliderCentre(eng::Object& object, eng::Vec2& centre) override;

 private:
  std::shared_ptr<eng::Content> content_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::EngineSystems> systems_;
  std::unique_ptr<eng::InputSink> ownSink_;
  eng::InputSystem* input_ = nullptr;
  bool loaded_ = true;
};

}  // namespace beehive_test
