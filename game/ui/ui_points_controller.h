#pragma once
// The puzzle-points bar: one empty slot per point of the level, lit as points are earned; the last
// point turns the bar into the key button that breaks the hero's cage.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class RectTransform;
}

namespace beehive {

class SFXManager;

class UIPointsController : public eng::Behaviour {
  ENG_BEHAVIOUR(UIPointsController)
 public:
  int numberOfPoints = 0;
  eng::TemplateRef puzzlePoint;  // one slot: an Image with a PuzzlePoint
  float spaceBetweenPoints = 0;
  eng::Ref<eng::RectTransform> containerPanel;
  eng::Ref<eng::Object> puzzleUnlockBtn;
  std::string puzzleKeyActive;  // the key button's image once unlocked
  PuzzleActionsSFX sfxNamePointCollected = PuzzleActionsSFX::PuzzleItemPops;
  float volumePointCollected = 1.0f, pitchPointCollected = 1.0f;
  PuzzleActionsSFX sfxNameButtonUnlocked = PuzzleActionsSFX::PuzzleItemPops;
  float volumeButtonUnlocked = 1.0f, pitchButtonUnlocked = 1.0f;
  eng::Ref<SFXManager> sfxManager;
  std::vector<eng::Ref<eng::Object>> puzzlePointsArray;  // the created slots, rightmost first

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;

  void PuzzlePointEarned(int id);
  // Bound to the key button.
  void UnlockCage();
  bool IsKeySequenceRunning() const { return keySequence_.IsRunning(); }

 private:
  void GeneratePoints();
  eng::Sequence KeySequence();
  eng::SequenceHandle keySequence_;
};

}  // namespace beehive
