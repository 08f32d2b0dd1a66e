/*
 * Brings a level up as one coroutine: Start launches StartSequence, which sets up the music and
 * then awaits InitializeLevel. There the hero and companion are created inactive, saved data is
 * loaded, extra scenes are added, and the hero is placed and switched on last. The order matters,
 * because loading needs the objects to exist and placement needs the loaded position. Once the
 * level is ready, FixedUpdate watches both bodies and sends one that falls out to RecoveryPoint.
 * Other code reaches the level through service slots filled here.
 */
#include "game/core/flow/level_scene_manager.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/content.h"
#include "engine/core/json.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tasks/awaitables.h"
#include "game/audio/music_manager.h"
#include "game/companion/companion_manager.h"
#include "game/core/game_events.h"
#include "game/core/flow/game_manager.h"
#include "game/core/services.h"
#include "game/ui/screen_overlay_fading.h"
#include "game/hero/hero_state_manager.h"
#include "game/persistence/game_settings_save_load_manager.h"
#include "game/persistence/save_system.h"
#include "game/core/flow/ui_manager.h"

namespace beehive {

ENG_REGISTER(LevelSceneManager)

namespace {
// Runs during static initialisation, before a level exists, so each slot looks up the instance
// when it is called and copes with finding none.
[[maybe_unused]] const bool kServices = [] {
  ServiceSlots& s = Services();
  s.levelPresent = [] { return LevelSceneManager::instance() != nullptr; };
  s.levelHero = []() -> eng::Object* {
    LevelSceneManager* level = LevelSceneManager::instance();
    return level ? level->heroObject.get() : nullptr;
  };
  s.levelCompanion = []() -> eng::Object* {
    LevelSceneManager* level = LevelSceneManager::instance();
    return level ? level->companionObject.get() : nullptr;
  };
  s.nextLevelScene = []() -> const SceneField* {
    LevelSceneManager* level = LevelSceneManager::instance();
    return level ? &level->nextLevelScene : nullptr;
  };
  s.fadeLevelMusic = [](bool fade) {
    if (LevelSceneManager* level = LevelSceneManager::instance()) level->FadeMusic(fade);
  };
  // The scene name goes into a static, so it outlives this level and ActivateHeroAsync of the next
  // one can match it against its arrival points.
  s.levelLeft = [] {
    LevelSceneManager* level = LevelSceneManager::instance();
    if (eng::Scene* scene = level ? level->object().scene() : nullptr) LevelSceneManager::leftLevel = scene->name;
  };
  // Without a level there are no bounds to break, so every point counts as inside.
  s.insideLevel = [](float x, float y) {
    LevelSceneManager* level = LevelSceneManager::instance();
    return !level || level->Contains({x, y, 0});
  };
  s.checkPointReached = [](eng::Object* checkPoint) {
    if (LevelSceneManager* level = LevelSceneManager::instance()) level->lastCheckPoint = checkPoint;
  };
  return true;
}();
}  // namespace

void LevelSceneManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("heroTemplate", &LevelSceneManager::heroTemplate);
  t.Add("heroSpawnPoint", &LevelSceneManager::heroSpawnPoint);
  t.Add("heroObject", &LevelSceneManager::heroObject);
  t.Add("companionTemplate", &LevelSceneManager::companionTemplate);
  t.Add("companionObject", &LevelSceneManager::companionObject);
  t.Add("scenesToLoad", &LevelSceneManager::scenesToLoad);
  t.Add("gameMusic", &LevelSceneManager::gameMusic);
  t.Add("gameMusicVolume", &LevelSceneManager::gameMusicVolume);
  t.Add("sceneData", &LevelSceneManager::sceneData);
  t.Add("nextLevelScene", &LevelSceneManager::nextLevelScene);
  t.Add("arrivalPoints", &LevelSceneManager::arrivalPoints);
  t.Add("boundsMin", &LevelSceneManager::boundsMin);
  t.Add("boundsMax", &LevelSceneManager::boundsMax);
}

namespace {
std::string Point(eng::Vec3 p) {
  // A float printed with %g takes at most 12 characters, as in -1.17549e-38, so two of them with
  // the punctuation fit easily in 64 bytes.
  char text[64];
  std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}
}  // namespace

bool LevelSceneManager::Contains(eng::Vec3 p) const {
  // Tested before the bounds, so a NaN or infinite point is refused even in a level that has none.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  if (!HasBounds()) return true;
  // The edges count as inside: with bounds from (-10, -5) to (10, 5), the point (10, 5) passes and
  // (10.1, 0) does not.
  return p.x >= boundsMin.x && p.x <= boundsMax.x && p.y >= boundsMin.y && p.y <= boundsMax.y;
}

eng::Vec3 LevelSceneManager::RecoveryPoint() const {
  if (lastCheckPoint) return lastCheckPoint->position();
  if (entered_) return enteredAt_;
  if (heroSpawnPoint) return heroSpawnPoint->position();
  // The same last resort InitializeLevel uses when no spawn point is authored, so a recovery
  // position always exists.
  return object().position();
}

void LevelSceneManager::FixedUpdate() {
  // Only the bodies the player follows are watched, so the check costs nothing per object.
  if (!levelReady_ || !HasBounds()) return;
  PutBackIfFallen(heroObject.get(), "The hero");
  PutBackIfFallen(companionObject.get(), "The companion");
}

void LevelSceneManager::PutBackIfFallen(eng::Object* body, const char* what) {
  if (!body || !body->activeInHierarchy()) return;
  const eng::Vec3 at = body->position();
  // Only the lower edge counts as a fall: with boundsMin.y at -20, a body at -20 stays, one at
  // -20.5 is put back, and one beyond the sides or the top is left alone. The finite checks also
  // catch positive infinity, which would pass the comparison.
  if (at.y >= boundsMin.y && std::isfinite(at.y) && std::isfinite(at.x)) return;
  const eng::Vec3 back = RecoveryPoint();
  // Only chooses the wording of the warning; the target is already settled. A continued game may
  // have entered at its saved position, which is then not called the spawn point.
  const bool atSpawn = !heroSpawnPoint || (back.x == heroSpawnPoint->position().x && back.y == heroSpawnPoint->position().y);
  eng::log::Warning(std::string(what) + " fell out of the level at " + Point(at) + "; put back at " +
                    (lastCheckPoint ? "the check point '" + lastCheckPoint->name + "'"
                     : atSpawn      ? std::string("the spawn point")
                                    : std::string("the point where the hero came into the level")) +
                    " " + Point(back));
  body->SetPosition({back.x, back.y, 0.0f});
  // The speed gathered in the fall must go too, or the body would shoot on from the recovery
  // point.
  if (auto* rb = body->GetBehaviour<eng::Rigidbody2D>()) {
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
  }
}

void LevelSceneManager::Start() {
  // A manager that is not the registered instance starts nothing, so a duplicate cannot create a
  // second hero.
  if (!IsRegisteredInstance()) return;
  // The level's interface manager comes up open; touches wait until the level has faded in.
  if (UIManager* ui = UIManager::instance()) ui->isGameInteractionAllowed = false;
  startSequence_ = StartSequence();
}

eng::Task<> LevelSceneManager::StartSequence() {
  GameManager* gm = GameManager::instance();
  // Taken before the subscription below, because UpdateMusicOptions does nothing without a music
  // manager.
  if (gm) musicManager = gm->musicManager;
  if (GameEvents* hub = GameEvents::current())
    hub->onMusicAllowed.Subscribe(this, &LevelSceneManager::UpdateMusicOptions, eng::Until::Destroyed);
  // Music needs a settings manager that says it is on; with none present the level starts silent.
  if (gm && gm->settingsSaveManager && gm->settingsSaveManager->isMusicOn && musicManager)
    musicManager->PlayGameMusic(gameMusic, gameMusicVolume, true);
  co_await InitializeLevel();
}

// Reads the authored position straight from the template's JSON, because Instantiate is given an
// explicit position and the companion should appear where its template puts it. A file that cannot
// be read or parsed gives a default Vec3.
eng::Vec3 LevelSceneManager::TemplatePosition(const eng::TemplateRef& tmpl) const {
  std::ifstream in(world().content().TemplatePath(tmpl.name));
  std::stringstream text;
  text << in.rdbuf();
  eng::JsonDoc doc;
  std::string error;
  eng::Vec3 p;
  if (!doc.Parse(text.str(), error)) return p;
  eng::JsonView pos = doc.Root().Get("position");
  // Needs at least x and y; a third number is ignored, so [3, 4, 9] sets x to 3 and y to 4 and
  // leaves z at its default.
  if (pos.Size() >= 2) {
    pos.At(0).GetFloat(p.x);
    pos.At(1).GetFloat(p.y);
  }
  return p;
}

eng::Task<> LevelSceneManager::InitializeLevel() {
  eng::log::Message("Initializing Hero");
  eng::Vec3 spawn = heroSpawnPoint ? heroSpawnPoint->position() : object().position();
  if (!heroSpawnPoint)
    eng::log::Error("LevelSceneManager on '" + object().name + "': heroSpawnPoint is not set; the hero starts here");
  if (heroTemplate.IsSet()) heroObject = world().Instantiate(heroTemplate, spawn, 0);
  // Kept inactive until ActivateHeroAsync, so the hero does not act or fall while the loads below
  // are spread over several frames.
  if (heroObject) heroObject->SetActive(false);
  else eng::log::Error("LevelSceneManager on '" + object().name + "': heroTemplate '" + heroTemplate.name +
                       "' made no hero");

  if (companionTemplate.IsSet()) {
    companionObject = world().Instantiate(companionTemplate, TemplatePosition(companionTemplate), 0);
    if (companionObject) companionObject->SetActive(false);
  }

  // The hero's data comes first, since ActivateHeroAsync later reads the restored position and the
  // entering flag from the hero.
  co_await LoadHeroDataAsync();
  if (companionTemplate.IsSet()) {
    eng::log::Message("Initializing Companion");
    co_await LoadCompanionDataAsync();
  }
  for (const SceneField& scene : scenesToLoad) {
    // Each load is awaited before the next entry is checked, so a scene listed twice, or one
    // already open, is not loaded again.
    if (!scene.IsSet() || world().GetSceneByName(scene.SceneName())) continue;
    eng::log::Message("Loading scene: " + scene.SceneName());
    co_await world().LoadSceneAsync(scene.SceneName(), eng::LoadSceneMode::Additive);
  }
  // Loaded after the extra scenes, so objects they bring exist by the time the level's saved state
  // is restored.
  co_await LoadSceneDataAsync(sceneData);
  co_await LoadControlActivatorsAsync();
  co_await ActivateHeroAsync();

  GameManager* gm = GameManager::instance();
  // The loader goes only after ActivateHeroAsync has placed the hero and let a frame pass, so the
  // player does not see it being moved.
  if (gm && gm->loader) gm->loader->object().SetActive(false);
  // The end of the fade opens the gate; with no overlay to fade there is nothing to wait for.
  if (gm && gm->screenOverlayCanvas) gm->screenOverlayCanvas->FadeIn();
  else if (UIManager* ui = UIManager::instance()) ui->isGameInteractionAllowed = true;
  // Lets FixedUpdate start its fall check; earlier, the hero could still be at a position that
  // placement was about to replace.
  levelReady_ = true;
}

// With nothing saved it ends at once and the authored values stand. The message is held only as a
// pointer across the coroutine, so callers pass string literals.
eng::Task<> LevelSceneManager::LoadIfSaved(SaveType type, const char* message) {
  // A folder or other entry in the file's place is reported and set aside by the load, so saves work again.
  if (!SaveSystem::DataFilePresent(type)) co_return;
  eng::log::Message(message);
  co_await SaveSystem::LoadAsync(type);
}

eng::Task<> LevelSceneManager::LoadHeroDataAsync() { return LoadIfSaved(SaveType::Hero, "Loading Hero Data Async"); }

eng::Task<> LevelSceneManager::LoadCompanionDataAsync() {
  return LoadIfSaved(SaveType::Companion, "Loading Companion Data Async");
}

eng::Task<> LevelSceneManager::LoadSceneDataAsync(SaveType saveType) {
  return LoadIfSaved(saveType, "Loading Scene Data");
}

eng::Task<> LevelSceneManager::LoadControlActivatorsAsync() {
  return LoadIfSaved(SaveType::ControlActivatorsPanel, "Loading Control Activators");
}

eng::Task<> LevelSceneManager::ActivateHeroAsync() {
  eng::log::Message("Activating Hero...");
  if (!heroObject) co_return;
  HeroStateManager* hero = heroObject->GetBehaviour<HeroStateManager>();
  bool entering = hero && hero->isEnteringNewLevel;
  // Read and emptied in one step, even when the hero is not entering, so an old name cannot pick
  // an arrival point in a later level.
  const std::string cameFrom = std::exchange(leftLevel, std::string());
  // A level without its own save, or a hero entering from another level, ignores the restored
  // position and uses an authored point. Otherwise the restored position stands if it lies inside
  // the bounds.
  if (!SaveSystem::DataFileExists(sceneData) || entering) {
    eng::Object* at = heroSpawnPoint.get();
    // Starts from the spawn point and lets a matching arrival point replace it. If the hero left
    // "CaveA", the entry whose fromLevel is "CaveA" is used; should two match, the later one wins.
    for (const ArrivalPoint& a : arrivalPoints)
      if (entering && a.point && a.fromLevel.IsSet() && a.fromLevel.SceneName() == cameFrom) at = a.point.get();
    if (at) heroObject->SetPosition(at->position());
    if (entering) SeatCompanionWithHero(*hero);
  } else if (!Contains(heroObject->position())) {
    // A restored position that is absurd would drop the hero out of the level for good.
    eng::log::Error(SaveSystem::GetFileName(SaveType::Hero) + ": HeroData.Position restores the hero at " +
                    Point(heroObject->position()) + ", outside the level; it starts at the spawn point");
    heroObject->SetPosition(heroSpawnPoint ? heroSpawnPoint->position() : object().position());
  }
  entered_ = true;
  // Recorded after all placement, so a fall before the first check point returns the hero to where
  // it really began.
  enteredAt_ = heroObject->position();
  heroObject->SetActive(true);
  // Gives the newly activated hero one frame before the caller uncovers the screen.
  co_await eng::NextFrame();
  eng::log::Message("Hero Activated!");
}

// Runs after the hero has been moved, because the slot's position is read here. The companion was
// created inactive, so one still inactive has not joined the hero and stays where it is.
void LevelSceneManager::SeatCompanionWithHero(const HeroStateManager& hero) {
  // A bee that came through the exit with the hero arrives at its side, not at the point of the level
  // it left (it would cross this level to get back to the hero).
  if (!companionObject || !companionObject->activeSelf() || !hero.companionSlot) return;
  const CompanionManager* companion = companionObject->GetBehaviour<CompanionManager>();
  // All three flags must agree: a companion that is static or not with the hero keeps its own
  // position.
  if (companion && companion->isCompanionActive && companion->isCompanionWithHero && !companion->isCompanionStatic)
    companionObject->SetPosition(hero.companionSlot->position());
}

void LevelSceneManager::UpdateMusicOptions(bool isMusicAllowed) {
  eng::log::Message(std::string("isMusicAllowed: ") + (isMusicAllowed ? "True" : "False"));
  if (!musicManager) return;
  if (musicManager->isMusicOn) musicManager->PauseGameMusic(gameMusic, gameMusicVolume);
  else if (isMusicAllowed) musicManager->PlayGameMusic(gameMusic, gameMusicVolume, true);
}

// Only true has an effect, and only while music is playing; false does not bring paused music
// back.
void LevelSceneManager::FadeMusic(bool fade) {
  if (fade && musicManager && musicManager->isMusicOn) musicManager->PauseGameMusic(gameMusic, gameMusicVolume);
}

}  // namespace beehive
