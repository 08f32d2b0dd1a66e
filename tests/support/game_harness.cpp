/*
 * Sets up the game for tests in three sizes: a world with its own save folder, a hero on flat
 * ground, and the whole app on a given data folder. GameRun supplies the world, frame step and
 * input sink that its Driver base works with, so the waits and taps written there run against the
 * app. The save helpers ask SaveSystem for the path, so they follow the data path currently set.
 */
#include "support/game_harness.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/core/json.h"
#include "engine/platform/app.h"
#include "engine/platform/engine_systems.h"
#include "game/core/flow/game_start_up.h"
#include "game/core/flow/initializer.h"
#include "game/core/flow/level_scene_manager.h"
#include "game/hero/hero_state_manager.h"
#include "game/persistence/save_system.h"
#include "game/core/flow/ui_manager.h"

namespace beehive_test {

// One leading slash is dropped because joining with an absolute path would discard the data
// folder: "/hero_save.save" becomes hero_save.save inside it.
std::filesystem::path DataFile(const TempDir& data, const std::string& name) {
  return data.path() / (!name.empty() && name[0] == '/' ? name.substr(1) : name);
}

std::filesystem::path SaveFile(beehive::SaveType type) { return beehive::SaveSystem::GetFileName(type); }
bool SaveExists(beehive::SaveType type) { return std::filesystem::exists(SaveFile(type)); }
std::string ReadSave(beehive::SaveType type) { return ReadFile(SaveFile(type)); }
void WriteSave(beehive::SaveType type, const std::string& bytes) { WriteFile(SaveFile(type), bytes); }

std::string SettingsJson(const char* wrapper, bool music, bool sound, const std::string& language) {
  return std::string("{\n  \"") + wrapper + "\": {\n    \"isMusicOn\": " + (music ? "true" : "false") +
         ",\n    \"isSoundOn\": " + (sound ? "true" : "false") + ",\n    \"language\": \"" + language + "\"\n  }\n}\n";
}

std::string GameJson(const std::string& sceneId) {
  return "{\n  \"SceneSaveData\": {\n    \"SceneID\": \"" + sceneId + "\"\n  }\n}\n";
}

Settings ReadSettings(beehive::SaveType type, const char* wrapper) {
  Settings s;
  eng::JsonDoc doc;
  std::string error;
  if (!doc.Parse(ReadSave(type), error)) return s;
  eng::JsonView v = doc.Root().Get(wrapper);
  // The chain stops at the first getter that returns false, so read is true only when all three
  // succeed.
  s.read = v.Get("isMusicOn").GetBool(s.isMusicOn) && v.Get("isSoundOn").GetBool(s.isSoundOn) &&
           v.Get("language").GetString(s.language);
  return s;
}

GameWorld::GameWorld(const std::string& contentDir, unsigned facilities)
    : TestWorld(facilities, contentDir, contentDir) {
  quitAtEnd = true;
  // The data member is constructed after the TestWorld base, so its folder first exists when this
  // body runs.
  beehive::SaveSystem::SetPersistentDataPath(data.path().string());
  beehive::Initializer::SetupSceneListener(world());
}

void HeroWorld::SetUp() {
  harness = std::make_unique<TestWorld>(kAudio, ShippedContentDir());
  harness->quitAtEnd = true;
  world = &harness->world();
  world->LoadSceneFromText("HeroGround", SceneText(), eng::LoadSceneMode::Single);
  heroObject = world->Instantiate("Hero", {0, 0, 0});
  ASSERT_NE(heroObject, nullptr);
  hero = heroObject->GetBehaviour<beehive::HeroStateManager>();
  ASSERT_NE(hero, nullptr);
  world->StepFrames(3, kFrame);
}

void HeroWorld::TearDown() {
  harness.reset();
  world = nullptr;
}

std::string HeroWorld::SceneText() const {
  // The box is 1 high and centred on y = -0.5, so its top is at -0.5 + 0.5 = 0, the height at
  // which SetUp places the hero; it spans x from -20 to 20.
  return R"({"objects": [
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5],
       "behaviours": [{"type": "BoxCollider2D", "size": [40, 1]}]}]})";
}

eng::AnimationState& HeroWorld::Track() { return hero->heroSkeletonAnimation->state(); }

std::string HeroWorld::Playing() {
  auto e = Track().GetCurrent(0);
  return e ? e->animationName : "";
}

GameRun::GameRun(const TempDir& data) {
  beehive::GameStartUp::Install();
  eng::AppOptions o;
  o.headless = true;
  o.content = ShippedContentDir();
  o.dataDir = data.path().string();
  o.seconds = 600;
  app_ = std::make_unique<eng::App>(o);
  started_ = app_->Start();
}

GameRun::~GameRun() {
  // Finish runs only for an app whose Start returned true.
  if (app_ && started_) app_->Finish();
}

eng::World& GameRun::world() { return *app_->world(); }
bool GameRun::Frame() { return app_->StepFrame(); }
eng::InputSink& GameRun::sink() { return app_->input(); }

// Returning false, as it also does without systems, makes Driver::PointOf fall back to the
// object's position.
bool GameRun::ColliderCentre(eng::Object& object, eng::Vec2& centre) {
  return app_->systems() && app_->systems()->ColliderCentre(object, centre);
}

beehive::LevelSceneManager* GameRun::Level() { return beehive::LevelSceneManager::instance(); }

eng::Object* GameRun::Hero() {
  beehive::LevelSceneManager* l = Level();
  return l ? l->heroObject.get() : nullptr;
}

beehive::HeroStateManager* GameRun::HeroState() {
  eng::Object* h = Hero();
  return h ? h->GetBehaviour<beehive::HeroStateManager>() : nullptr;
}

// The time limit covers only the wait for the skip button; the play button has 3 seconds of its
// own. True means the play button's turn was reached, not that the level is ready, so follow it
// with WaitPlayable.
bool GameRun::PlayFromMainMenu(float seconds) {
  const std::string skip = "UI:UI/HUD/Bottom/BtnSkip", play = "UI:UI/Popups/ChapterWaxmoorPopup/BtnPlay";
  // An active object may still have no laid-out graphic; ScreenPointOfUi then gives x = -1, and
  // the button does not count as shown.
  auto shown = [this](const std::string& path) {
    eng::Object* o = Find(path);
    return o && o->activeInHierarchy() && ScreenPointOfUi(path).x >= 0;
  };
  if (!StepUntil([&] { return shown(skip); }, seconds)) return false;
  TapUi(skip);
  if (!StepUntil([&] { return shown(play); }, 3)) return false;
  Seconds(0.5f);  // the popup's opening animation
  TapUi(play);
  return true;
}

bool GameRun::Playable() {
  beehive::LevelSceneManager* l = Level();
  beehive::UIManager* ui = beehive::UIManager::instance();
  return l && l->IsLevelReady() && ui && ui->isGameInteractionAllowed && Hero() && Hero()->activeInHierarchy();
}

}  // namespace beehive_test
