#pragma once
// The manager every playable level holds: starts the level's music, creates the hero (and companion),
// restores the saved state, streams the level's extra scenes, places and activates the hero and
// uncovers the screen. Other behaviours reach the hero and companion objects through it.
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/tasks/task.h"
#include "game/audio/game_music.h"
#include "game/core/scene_field.h"
#include "game/core/singleton.h"
#include "game/persistence/save_type.h"

namespace beehive {

class MusicManager;
class HeroStateManager;

// Where a hero coming from another level arrives (the exit on that side), instead of the spawn point.
struct ArrivalPoint {
  SceneField fromLevel;
  eng::Ref<eng::Object> point;

  static void Declare(eng::FieldTable<ArrivalPoint>& t) {
    t.Add("fromLevel", &ArrivalPoint::fromLevel);
    t.Add("point", &ArrivalPoint::point);
  }
};

class LevelSceneManager : public Singleton<LevelSceneManager> {
  ENG_BEHAVIOUR(LevelSceneManager)
 public:
  eng::TemplateRef heroTemplate;
  eng::Ref<eng::Object> heroSpawnPoint;
  eng::Ref<eng::Object> heroObject;
  eng::TemplateRef companionTemplate;
  eng::Ref<eng::Object> companionObject;
  std::vector<SceneField> scenesToLoad;
  GameMusic gameMusic = GameMusic::Intro;
  float gameMusicVolume = 1;
  SaveType sceneData = SaveType::Hero;
  SceneField nextLevelScene;
  eng::Ref<MusicManager> musicManager;
  // Arrival points by the level the hero left; a hero entering from anywhere else uses the spawn point.
  std::vector<ArrivalPoint> arrivalPoints;

  // The level's authored extent in world units; unset (max not above min) means no check. Restored
  // positions outside it are refused, and a hero or companion falling below it is put back.
  eng::Vec2 boundsMin;
  eng::Vec2 boundsMax;
  // The last check point the hero passed in this level (set by the check point).
  eng::Ref<eng::Object> lastCheckPoint;

  bool HasBounds() const { return boundsMax.x > boundsMin.x && boundsMax.y > boundsMin.y; }
  // Inside the bounds (always, without bounds); a non-finite point is never inside.
  bool Contains(eng::Vec3 p) const;
  // Where a body that left the level goes: the last check point, else where the hero came into the
  // level (the spawn or arrival point, or the saved position of a continued game), else the spawn point.
  eng::Vec3 RecoveryPoint() const;

  // The level whose exit the hero last left through (set by the exit, used once by the next level).
  static inline std::string leftLevel;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void FixedUpdate() override;

  void UpdateMusicOptions(bool isMusicAllowed);
  void FadeMusic(bool fade);

  eng::Task<> InitializeLevel();
  eng::Task<> LoadHeroDataAsync();
  eng::Task<> LoadCompanionDataAsync();
  eng::Task<> LoadSceneDataAsync(SaveType saveType);
  eng::Task<> LoadControlActivatorsAsync();
  eng::Task<> ActivateHeroAsync();

  // The start sequence (kept so tests can tell when the level is ready).
  const eng::Task<>& startSequence() const { return startSequence_; }
  bool IsLevelReady() const { return levelReady_; }

 private:
  eng::Task<> StartSequence();
  eng::Task<> LoadIfSaved(SaveType type, const char* message);
  eng::Vec3 TemplatePosition(const eng::TemplateRef& tmpl) const;
  void SeatCompanionWithHero(const HeroStateManager& hero);
  void PutBackIfFallen(eng::Object* body, const char* what);
  eng::Task<> startSequence_;
  bool levelReady_ = false;
  // Where the start sequence placed the hero; a fall before any check point goes back there, so a
  // continued game does not send the hero back to the level's start.
  bool entered_ = false;
  eng::Vec3 enteredAt_;
};

}  // namespace beehive
