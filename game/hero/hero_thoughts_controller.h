#pragma once
// The thought bubble over the hero: shows the picture of a refusal's reason, then fades it out.
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace eng {
class Animator;
}

namespace beehive {

class HeroThoughtsController : public eng::Behaviour {
  ENG_BEHAVIOUR(HeroThoughtsController)
 public:
  eng::Ref<eng::Object> heroShouldJump;
  eng::Ref<eng::Object> needToSolvePuzzle;
  eng::Ref<eng::Object> beeCaged;
  eng::Ref<eng::Object> walkOnly;
  float timeToDisappear = 1;
  eng::Ref<eng::Animator> animator;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void ActivateThought(eng::Object* thoughtType);
  bool IsShowing() const { return bubble_.IsRunning(); }

 private:
  eng::Sequence BubbleSequence(eng::Ref<eng::Object> thought);
  eng::SequenceHandle bubble_;
};

}  // namespace beehive
