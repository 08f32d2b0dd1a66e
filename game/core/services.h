#pragma once
// The shared services of the game, for behaviours that must not depend on who provides them: the sound
// effects, music and settings managers, the scene loader, the main camera, the fade overlay and tap
// effects (provided by the game manager), the touch interaction gate (the interface manager) and the
// current level's hero, companion and exit (the level scene manager). Each accessor answers at the
// moment it is called; with no provider, or a provider that is gone, it gives nullptr or false.
//
//   if (SFXManager* sfx = services::Sfx()) sfx->PlayMiscSFX(...);
//
// Providers fill their slots of the registry once at start-up (ServiceSlots()).
namespace eng {
class Camera;
class Object;
struct TemplateRef;
}  // namespace eng

namespace beehive {

class SFXManager;
class MusicManager;
class GameSettingsSaveLoadManager;
class SceneLoader;
class SceneData;
class ScreenOverlayFading;
class UISfxController;
class GateOpenerController;
struct SceneField;
struct LevelArrivalFiles;

// The registry: one function per service, set by its provider.
struct ServiceSlots {
  // The game manager's.
  bool (*gameManagerPresent)() = nullptr;
  SFXManager* (*sfx)() = nullptr;
  MusicManager* (*music)() = nullptr;
  GameSettingsSaveLoadManager* (*settings)() = nullptr;
  const bool* (*soundOn)() = nullptr;
  SceneLoader* (*sceneLoader)() = nullptr;
  SceneData* (*sceneData)() = nullptr;
  eng::Camera* (*mainCamera)() = nullptr;
  ScreenOverlayFading* (*overlay)() = nullptr;
  const eng::TemplateRef* (*cursorClickedVFX)() = nullptr;
  const eng::TemplateRef* (*cursorJumpedVFX)() = nullptr;
  bool (*loadLevel)(const SceneField& scene) = nullptr;
  bool (*setReturningToMainMenu)() = nullptr;
  bool (*continueGame)() = nullptr;
  bool (*startLevel)(const LevelArrivalFiles& arrival) = nullptr;
  // The interface manager's: the gate, or nullptr without an interface manager.
  bool* (*interactionAllowed)() = nullptr;
  // The level scene manager's.
  bool (*levelPresent)() = nullptr;
  eng::Object* (*levelHero)() = nullptr;
  eng::Object* (*levelCompanion)() = nullptr;
  const SceneField* (*nextLevelScene)() = nullptr;
  void (*fadeLevelMusic)(bool fade) = nullptr;
  void (*levelLeft)() = nullptr;
  bool (*insideLevel)(float x, float y) = nullptr;
  void (*checkPointReached)(eng::Object* checkPoint) = nullptr;
  // The interface's: its sound player and the two rows of heads-up buttons.
  UISfxController* (*uiSfx)() = nullptr;
  eng::Object* (*hudTopBtns)() = nullptr;
  eng::Object* (*hudBottomBtns)() = nullptr;
  // The interface's clue button and puzzle-points button.
  eng::Object* (*clueBtn)() = nullptr;
  eng::Object* (*puzzleUnlockPointsBtn)() = nullptr;
  // The interface manager's own object (it carries the popup controller).
  eng::Object* (*interfaceManager)() = nullptr;
  // The game manager's light that goes with the main camera.
  eng::Object* (*mainCameraLight)() = nullptr;
  // The beehive beginning level's scene manager's: its class-wide gate puzzle flag, its gate opener and
  // its rotator handle.
  bool* (*gatePuzzleSolved)() = nullptr;
  GateOpenerController* (*gateOpener)() = nullptr;
  eng::Object* (*rotatorHandle)() = nullptr;
  // The gate opener's: a tap on the gate's rotator.
  void (*manageGateRotation)() = nullptr;
};

ServiceSlots& Services();

namespace services {

bool GameManagerPresent();
SFXManager* Sfx();
MusicManager* Music();
GameSettingsSaveLoadManager* Settings();
// The settings' sound-effects switch; nullptr without a settings manager.
const bool* SoundOn();
SceneLoader* CurrentSceneLoader();
// The current scene's catalogue marker.
SceneData* CurrentSceneData();
// The camera touches are read through (the authored main camera).
eng::Camera* MainCamera();
ScreenOverlayFading* Overlay();
// Effect templates placed at a tapped point for a walk and for a jump.
const eng::TemplateRef* CursorClickedVFX();
const eng::TemplateRef* CursorJumpedVFX();
// Shows the loader and changes to the scene; false when there is no game manager to do it.
bool LoadLevel(const SceneField& scene);
// Marks that the level change under way leads back to the main menu; false without a game manager.
bool SetReturningToMainMenu();
// Goes on in the saved level (as the menu's Continue); false without a game manager.
bool ContinueGame();
// Starts a level fresh from the files a hero arriving in it brings; false without a game manager.
bool StartLevel(const LevelArrivalFiles& arrival);

// The interaction gate of the interface manager; nullptr without one.
bool* GameInteractionAllowed();

bool LevelPresent();
eng::Object* LevelHero();
eng::Object* LevelCompanion();
// The scene the level's exit leads to; nullptr without a level scene manager.
const SceneField* NextLevelScene();
void FadeLevelMusic(bool fade);
// The hero leaves the current level through its exit (the next level places it at the arrival point
// for this side).
void LevelLeft();
// The point lies inside the current level's authored bounds; true without a level or bounds.
bool InsideLevel(float x, float y);
// The hero passed this check point (a body that falls out of the level is put back there).
void CheckPointReached(eng::Object* checkPoint);

UISfxController* UiSfx();
eng::Object* HudTopBtns();
eng::Object* HudBottomBtns();
eng::Object* ClueBtn();
eng::Object* PuzzleUnlockPointsBtn();
// The object of the interface manager (its popup controller sits on it); nullptr without one.
eng::Object* InterfaceManager();
eng::Object* MainCameraLight();
// Opens or closes the interaction gate; no effect without an interface manager.
void SetGameInteractionAllowed(bool allowed);

// The gate puzzle of the beehive beginning level: the solved flag (nullptr without the level's scene
// manager type), its value (false then), the gate opener and the rotator handle of the level's scene
// manager (nullptr without one), and the rotator tap (no effect without a gate opener).
bool* GatePuzzleSolvedFlag();
bool GatePuzzleSolved();
GateOpenerController* GateOpener();
eng::Object* RotatorHandle();
void ManageGateRotation();

}  // namespace services
}  // namespace beehive
