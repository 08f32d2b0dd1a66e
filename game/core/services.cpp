/*
 * Forwards each service call to the function pointer in its registry slot, so callers link against
 * this file and not against the providers. Accessors that return a value go through Ask, which
 * gives a fallback while the slot is empty; the void ones test the slot themselves and do nothing.
 * No answer is cached here, so a filled slot is asked again on every call and its provider must
 * handle its own object being gone. Callers should likewise fetch a pointer when they need it and
 * test it.
 */
#include "game/core/services.h"

namespace beehive {

// The local static is built on the first call, so a provider may fill slots during static
// initialisation without depending on the order of source files. The reference is to the one
// shared registry, and its slots start null.
ServiceSlots& Services() {
  static ServiceSlots slots;
  return slots;
}

namespace services {
namespace {

// The fallback covers an empty slot only; a filled slot's answer is passed on as it is, null
// included. R is named at the pointer calls because a bare nullptr would deduce a different type
// from the slot's return type.
template <class R, class... A>
R Ask(R (*f)(A...), R none, A... a) {
  return f ? f(a...) : none;
}

}  // namespace

bool GameManagerPresent() { return Ask(Services().gameManagerPresent, false); }
SFXManager* Sfx() { return Ask<SFXManager*>(Services().sfx, nullptr); }
MusicManager* Music() { return Ask<MusicManager*>(Services().music, nullptr); }
GameSettingsSaveLoadManager* Settings() { return Ask<GameSettingsSaveLoadManager*>(Services().settings, nullptr); }
const bool* SoundOn() { return Ask<const bool*>(Services().soundOn, nullptr); }
SceneLoader* CurrentSceneLoader() { return Ask<SceneLoader*>(Services().sceneLoader, nullptr); }
SceneData* CurrentSceneData() { return Ask<SceneData*>(Services().sceneData, nullptr); }
eng::Camera* MainCamera() { return Ask<eng::Camera*>(Services().mainCamera, nullptr); }
ScreenOverlayFading* Overlay() { return Ask<ScreenOverlayFading*>(Services().overlay, nullptr); }
const eng::TemplateRef* CursorClickedVFX() { return Ask<const eng::TemplateRef*>(Services().cursorClickedVFX, nullptr); }
const eng::TemplateRef* CursorJumpedVFX() { return Ask<const eng::TemplateRef*>(Services().cursorJumpedVFX, nullptr); }
// The argument type is spelled out as a reference because deduction from the argument alone would
// give a plain SceneField, which conflicts with the slot's signature and is only forward-declared
// here.
bool LoadLevel(const SceneField& scene) { return Ask<bool, const SceneField&>(Services().loadLevel, false, scene); }
bool SetReturningToMainMenu() { return Ask(Services().setReturningToMainMenu, false); }
bool ContinueGame() { return Ask(Services().continueGame, false); }
bool StartLevel(const LevelArrivalFiles& arrival) {
  return Ask<bool, const LevelArrivalFiles&>(Services().startLevel, false, arrival);
}
bool* GameInteractionAllowed() { return Ask<bool*>(Services().interactionAllowed, nullptr); }
bool LevelPresent() { return Ask(Services().levelPresent, false); }
eng::Object* LevelHero() { return Ask<eng::Object*>(Services().levelHero, nullptr); }
eng::Object* LevelCompanion() { return Ask<eng::Object*>(Services().levelCompanion, nullptr); }
const SceneField* NextLevelScene() { return Ask<const SceneField*>(Services().nextLevelScene, nullptr); }
// Ask cannot serve void slots, since it needs a fallback value of the return type.
void FadeLevelMusic(bool fade) {
  if (auto f = Services().fadeLevelMusic) f(fade);
}
void LevelLeft() {
  if (auto f = Services().levelLeft) f();
}
// The fallback is true, unlike the other bool services, so without a provider no point counts as
// having left the level.
bool InsideLevel(float x, float y) { return Ask<bool, float, float>(Services().insideLevel, true, x, y); }
void CheckPointReached(eng::Object* checkPoint) {
  if (auto f = Services().checkPointReached) f(checkPoint);
}

UISfxController* UiSfx() { return Ask<UISfxController*>(Services().uiSfx, nullptr); }
eng::Object* HudTopBtns() { return Ask<eng::Object*>(Services().hudTopBtns, nullptr); }
eng::Object* ClueBtn() { return Ask<eng::Object*>(Services().clueBtn, nullptr); }
eng::Object* PuzzleUnlockPointsBtn() { return Ask<eng::Object*>(Services().puzzleUnlockPointsBtn, nullptr); }
eng::Object* InterfaceManager() { return Ask<eng::Object*>(Services().interfaceManager, nullptr); }
eng::Object* HudBottomBtns() { return Ask<eng::Object*>(Services().hudBottomBtns, nullptr); }
eng::Object* MainCameraLight() { return Ask<eng::Object*>(Services().mainCameraLight, nullptr); }
// Writes through the provider's pointer, so the change is seen by everyone who reads the same
// flag.
void SetGameInteractionAllowed(bool allowed) {
  if (bool* gate = GameInteractionAllowed()) *gate = allowed;
}

bool* GatePuzzleSolvedFlag() { return Ask<bool*>(Services().gatePuzzleSolved, nullptr); }
bool GatePuzzleSolved() {
  const bool* flag = GatePuzzleSolvedFlag();
  return flag && *flag;
}
GateOpenerController* GateOpener() { return Ask<GateOpenerController*>(Services().gateOpener, nullptr); }
eng::Object* RotatorHandle() { return Ask<eng::Object*>(Services().rotatorHandle, nullptr); }
void ManageGateRotation() {
  if (auto f = Services().manageGateRotation) f();
}

}  // namespace services
}  // namespace beehive
