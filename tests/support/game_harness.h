#pragma once
// The game's part of the harness: the game run as the beehive command runs it (headless, shipped
// content, a fresh data folder), a test world whose save system writes to its own data folder, and
// the save files of both.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/app.h"
#include "engine/render/camera.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/hero/hero_state_manager.h"
#include "game/persistence/save_system.h"
#include "game/persistence/save_type.h"
#include "game/core/flow/ui_manager.h"
#include "support/world_harness.h"

namespace beehive_test {

// A file of a data folder by name ("/hero_save.save" or "hero_save.save").
std::filesystem::path DataFile(const TempDir& data, const std::string& name);
// The path of a save file in the current data folder.
std::filesystem::path SaveFile(beehive::SaveType type);
bool SaveExists(beehive::SaveType type);
std::string ReadSave(beehive::SaveType type);
void WriteSave(beehive::SaveType type, const std::string& bytes);

// Save file texts as the game writes them, and the three settings of a settings file read back.
std::string SettingsJson(const char* wrapper, bool music, bool sound, const std::string& language);
std::string GameJson(const std::string& sceneId);
struct Settings {
  bool isMusicOn = false, isSoundOn = false;
  std::string language;
  bool read = false;
  bool operator==(const Settings&) const = default;
};
Settings ReadSettings(beehive::SaveType type, const char* wrapper);

// A test world (shipped content unless told) whose save system writes into a fresh data folder and
// whose scene loads reach the game's scene listener, as in the app.
using DataFolder = TempDir;

class GameWorld : public TestWorld {
 public:
  explicit GameWorld(const std::string& contentDir = ShippedContentDir(), unsigned facilities = kAudio);
  TempDir data;
};

// The real Hero template on a flat "Walk" ground (top at y = 0) in a world with offline audio.
class HeroWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual std::string SceneText() const;
  void Seconds(float s) { world->StepSeconds(s, kFrame); }
  eng::AnimationState& Track();
  std::string Playing();
  eng::Object* Child(const std::string& path) { return heroObject->Find(path); }

  eng::log::Capture log;
  std::unique_ptr<TestWorld> harness;
  eng::World* world = nullptr;
  eng::Object* heroObject = nullptr;
  beehive::HeroStateManager* hero = nullptr;
};

// One run of the whole game on a data folder, started as the app starts it.
class GameRun : public Driver {
 public:
  explicit GameRun(const TempDir& data);
  ~GameRun() override;
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  eng::World& world() override;
  bool Frame() override;
  eng::App& app() { return *app_; }
  bool started() const { return started_; }

  beehive::LevelSceneManager* Level();
  eng::Object* Hero();
  beehive::HeroStateManager* HeroState();
  // The level is set up, the screen uncovered and touches are taken.
  bool Playable();
  bool WaitPlayable(float seconds = 15) { return StepUntil([this] { return Playable(); }, seconds); }
  // A new game opens on the main menu: skips the intro and taps the chapter's play button, as a
  // player does. False when a step cannot be taken within its time.
  bool PlayFromMainMenu(float seconds = 20);

 protected:
  eng::InputSink& sink() override;
  bool ColliderCentre(eng::Object& object, eng::Vec2& centre) override;

 private:
  std::unique_ptr<eng::App> app_;
  bool started_ = false;
};

}  // namespace beehive_test
