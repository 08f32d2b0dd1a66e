/*
 * Runs a character's chat as sequences on one shared handle, so starting an icon, speech or hide
 * sequence replaces the one in progress. Hub events carrying this object's id open and close the
 * icon, and a UI action calls CallSpeechBubble to type the sentence at index. Typing moves index
 * forward and, after the last sentence, clears isSpeechBubbleActive; a call that finds the flag
 * cleared closes the bubble and marks the chat finished.
 */
#include "game/ui/speech_bubble_manager.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_actions.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(SpeechBubbleManager)

namespace {
// Initialising this constant runs the lambda that registers the action; the value itself carries
// no information.
[[maybe_unused]] const bool kActions = [] {
  eng::UiActions::Register("SpeechBubbleManager.CallSpeechBubble", [](eng::Object& o, const std::string&) {
    if (auto* m = o.GetBehaviour<SpeechBubbleManager>()) m->CallSpeechBubble();
  });
  return true;
}();

// The active check matters once the chat is over: the icon's sound objects are switched off then,
// yet leaving the area still asks for the close sound.
void Play(const eng::Ref<eng::AudioSource>& source) {
  if (source && source->IsActiveAndEnabled()) source->Play();
}

void Fire(const eng::Ref<eng::Animator>& animator, const char* trigger) {
  if (animator) animator->SetTrigger(trigger);
}

// Bytes of the UTF-8 character that starts with this byte (1 for a stray continuation byte).
std::size_t CharLength(unsigned char lead) {
  // Each test is only a lower bound, so they must run from the highest down. A lead byte of 0xC3
  // gives 2, 0xE2 gives 3 and plain ASCII such as 0x41 gives 1.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

void SpeechBubbleManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("id", &SpeechBubbleManager::id);
  t.Add("typingSpeed", &SpeechBubbleManager::typingSpeed);
  t.Add("speechBubbleText", &SpeechBubbleManager::speechBubbleText);
  t.Add("icoSpeech", &SpeechBubbleManager::icoSpeech);
  t.Add("speechBubbleAnimator", &SpeechBubbleManager::speechBubbleAnimator);
  t.Add("icoChatAnimator", &SpeechBubbleManager::icoChatAnimator);
  t.Add("speechBubbleSFX", &SpeechBubbleManager::speechBubbleSFX);
  t.Add("typingKeystrokeSFX", &SpeechBubbleManager::typingKeystrokeSFX);
  t.Add("icoChatOpenSFX", &SpeechBubbleManager::icoChatOpenSFX);
  t.Add("icoChatCloseSFX", &SpeechBubbleManager::icoChatCloseSFX);
  t.Add("speechBubbleSentences", &SpeechBubbleManager::speechBubbleSentences);
  t.Add("speechBubbleAnimationDelay", &SpeechBubbleManager::speechBubbleAnimationDelay);
  t.Add("icoChatCollider", &SpeechBubbleManager::icoChatCollider);
}

// The hub announces triggers by id, so the handlers compare it with their own. Without a current
// hub nothing is subscribed and the icon does not react to the hero.
void SpeechBubbleManager::Start() {
  if (GameEvents* hub = GameEvents::current()) {
    hub->onChatTriggerEnter.Subscribe(this, &SpeechBubbleManager::OnChatTriggerEnter, eng::Until::Destroyed);
    hub->onChatTriggerExit.Subscribe(this, &SpeechBubbleManager::OnChatTriggerExit, eng::Until::Destroyed);
  }
}

std::string SpeechBubbleManager::StateName() const {
  if (isChatFinished) return "Finished";
  return "Sentence " + std::to_string(index) + (isSpeechBubbleActive ? " waiting" : "");
}

void SpeechBubbleManager::Restart(eng::Sequence seq) {
  // The new sequence is dropped while the object is inactive, but flags the caller set beforehand
  // keep their new values.
  if (!object().activeInHierarchy()) return;
  running_.Start(this, std::move(seq));
}

void SpeechBubbleManager::OnChatTriggerEnter(int triggerId) {
  if (triggerId != id || isChatFinished) return;
  isChatIco = true;
  eng::log::Message("ChatTrigger entered");
  // The flag starts false, so without this the first tap would take the closing branch of
  // SpeechSequence and finish the chat unheard.
  isSpeechBubbleActive = true;
  Restart(IconSequence());
}

// Leaves index alone, so a chat broken off here resumes at the same sentence. Restart also cuts
// off any typing in progress.
void SpeechBubbleManager::OnChatTriggerExit(int triggerId) {
  if (triggerId != id) return;
  eng::log::Message("ChatTrigger exited");
  isChatIco = false;
  Restart(IconSequence());
}

eng::Sequence SpeechBubbleManager::IconSequence() {
  if (isChatIco) {
    Fire(icoChatAnimator, "Open");
    Play(icoChatOpenSFX);
  } else {
    Fire(icoChatAnimator, "Close");
    Play(icoChatCloseSFX);
  }
  co_return;
}

void SpeechBubbleManager::CallSpeechBubble() { Restart(SpeechSequence()); }

eng::Sequence SpeechBubbleManager::SpeechSequence() {
  if (isSpeechBubbleActive) {
    Fire(speechBubbleAnimator, "Open");
    // With the default delay, typing begins 0.2 + 0.6 = 0.8 seconds after the bubble starts to
    // open.
    co_await eng::WaitSeconds(0.2f);
    Play(speechBubbleSFX);
    co_await eng::WaitSeconds(speechBubbleAnimationDelay);
    co_await TypingSequence();
  } else {
    Fire(speechBubbleAnimator, "Close");
    // From here on OnChatTriggerEnter returns early, so the icon does not open again.
    isChatFinished = true;
    if (icoSpeech) icoSpeech->SetActive(false);
    if (icoChatOpenSFX) icoChatOpenSFX->object().SetActive(false);
    if (icoChatCloseSFX) icoChatCloseSFX->object().SetActive(false);
  }
}

eng::Sequence SpeechBubbleManager::TypingSequence() {
  if (speechBubbleSentences.empty()) co_return;
  if (index < 0 || index >= static_cast<int>(speechBubbleSentences.size())) co_return;
  // A copy, because the loop suspends after each character and a reference into the list would
  // dangle if the list changed meanwhile.
  const std::string sentence = speechBubbleSentences[static_cast<std::size_t>(index)];
  if (speechBubbleText) speechBubbleText->text.clear();
  for (std::size_t i = 0; i < sentence.size();) {
    // Adds whole characters, so the text does not show half of one. The minimum guards a cut-off
    // ending: a lead byte of 0xE2 with only two bytes left takes 2 instead of 3.
    std::size_t n = std::min(CharLength(static_cast<unsigned char>(sentence[i])), sentence.size() - i);
    if (speechBubbleText) speechBubbleText->text += sentence.substr(i, n);
    i += n;
    Play(typingKeystrokeSFX);
    co_await eng::WaitSeconds(typingSpeed);
  }
  // Reached only when the sentence was typed to its end, so an interrupted one is typed again from
  // its start. With three sentences index goes 0, 1, 2 and stays at 2, where the flag is cleared
  // instead.
  if (index < static_cast<int>(speechBubbleSentences.size()) - 1) {
    isSpeechBubbleActive = true;
    ++index;
  } else {
    isSpeechBubbleActive = false;
  }
}

// Passing true plays nothing, but starting the sequence still stops the icon, speech or typing
// sequence that was running.
void SpeechBubbleManager::HideChatIco(bool finished) { Restart(HideIconSequence(finished)); }

eng::Sequence SpeechBubbleManager::HideIconSequence(bool finished) {
  if (!finished) {
    Fire(icoChatAnimator, "Close");
    Play(icoChatCloseSFX);
  }
  co_return;
}

}  // namespace beehive
