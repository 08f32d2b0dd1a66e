#pragma once
// A character that talks to the hero: while the hero is in its chat area (the chat trigger with the
// same id), a chat icon opens; each tap of the icon types the next sentence into a speech bubble; the
// tap after the last sentence closes the bubble for good.
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace eng {
class Animator;
class AudioSource;
class Collider2D;
class Text;
}  // namespace eng

namespace beehive {

class SpeechBubbleManager : public eng::Behaviour {
  ENG_BEHAVIOUR(SpeechBubbleManager)
 public:
  int id = 0;
  float typingSpeed = 0.05f;  // pause after each typed character
  eng::Ref<eng::Text> speechBubbleText;
  eng::Ref<eng::Object> icoSpeech;
  eng::Ref<eng::Animator> speechBubbleAnimator;
  eng::Ref<eng::Animator> icoChatAnimator;
  eng::Ref<eng::AudioSource> speechBubbleSFX, typingKeystrokeSFX, icoChatOpenSFX, icoChatCloseSFX;
  std::vector<std::string> speechBubbleSentences;
  int index = 0;  // the sentence to type next
  bool isSpeechBubbleActive = false;  // a sentence is waiting to be shown
  float speechBubbleAnimationDelay = 0.6f;
  bool isChatFinished = false;
  eng::Ref<eng::Collider2D> icoChatCollider;
  bool isChatIco = false;  // the hero is inside the chat area

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  std::string StateName() const override;

  void OnChatTriggerEnter(int id);
  void OnChatTriggerExit(int id);
  // Bound to the chat icon: the next sentence, or the end of the chat after the last one.
  void CallSpeechBubble();
  void HideChatIco(bool isChatFinished);
  bool IsBusy() const { return running_.IsRunning(); }

 private:
  eng::Sequence IconSequence();
  eng::Sequence SpeechSequence();
  eng::Sequence TypingSequence();
  eng::Sequence HideIconSequence(bool finished);
  void Restart(eng::Sequence seq);
  eng::SequenceHandle running_;  // icon, bubble and typing share it: one stops the other
};

}  // namespace beehive
