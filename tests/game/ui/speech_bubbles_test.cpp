// A talking character: its chat area, icon and bubble, on a small scene with a body the physics
// carries into the area.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/text.h"
#include "game/ui/chat_trigger.h"
#include "game/ui/speech_bubble_manager.h"
#include "support/world_harness.h"

namespace {

using beehive::SpeechBubbleManager;

// Greeter 1 talks in three sentences (typing 0.05 s a character, 0.6 s after the bubble opens);
// greeter 2 has an area of its own at x = 20.
const char* kScene = R"({"objects": [
  {"name": "Greeter", "behaviours": [{"type": "SpeechBubbleManager", "id": 1,
      "speechBubbleText": "Greeter/Bubble", "icoSpeech": "Greeter/Icon",
      "icoChatOpenSFX": "Greeter/IconOpen", "icoChatCloseSFX": "Greeter/IconClose",
      "speechBubbleSentences": ["Hello!", "Mind the puddle.", "Bye"]}],
   "children": [{"name": "Bubble", "behaviours": [{"type": "Text"}]}, {"name": "Icon"},
                {"name": "IconOpen", "behaviours": [{"type": "AudioSource", "playOnAwake": false}]},
                {"name": "IconClose", "behaviours": [{"type": "AudioSource", "playOnAwake": false}]}]},
  {"name": "Other", "behaviours": [{"type": "SpeechBubbleManager", "id": 2, "speechBubbleSentences": ["Hm."]}]},
  {"name": "ChatArea", "position": [5, 0], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [4, 4]},
      {"type": "ChatTrigger", "id": 1}]},
  {"name": "OtherArea", "position": [20, 0], "behaviours": [{"type": "BoxCollider2D", "isTrigger": true, "size": [4, 4]},
      {"type": "ChatTrigger", "id": 2}]},
  {"name": "Hero", "tag": "Hero", "behaviours": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
      {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})";

// Each test begins with the hero at the origin, outside both chat areas, and one frame already
// run. Place carries the hero into or out of an area, which opens or closes the icon;
// CallSpeechBubble stands for a tap. The log capture is declared before the harness, so it is
// there first and goes last.
class SpeechBubbles : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.LoadText("S", kScene);
    harness.Frames(1);
    greeter = harness.Get<SpeechBubbleManager>("Greeter");
    ASSERT_NE(greeter, nullptr);
  }
  // The three frames let physics notice the new overlap, so enter and exit callbacks have run on
  // return.
  void Place(eng::Vec2 p) {
    harness.Get<eng::Rigidbody2D>("Hero")->SetPosition(p);
    harness.Frames(3);
  }
  std::string Said() { return harness.Get<eng::Text>("Greeter/Bubble")->text; }
  // A tap on the icon, then long enough for the bubble to open and a sentence of n characters.
  void TapAndRead(std::size_t n) {
    greeter->CallSpeechBubble();
    // Opening takes 0.2 s and the pause before typing 0.6 s, then each character 0.05 s, with 0.1
    // s to spare. "Hello!" therefore waits 1.2 s and "Mind the puddle." 1.7 s.
    harness.Seconds(0.2f + 0.6f + 0.05f * static_cast<float>(n) + 0.1f);
  }

  eng::log::Capture log;
  beehive_test::TestWorld harness{beehive_test::kPhysics};
  SpeechBubbleManager* greeter = nullptr;
};

TEST_F(SpeechBubbles, ThreeSentencesTakeFourTapsAndTheChatIsThenOverForGood) {
  Place({5, 0});
  EXPECT_TRUE(greeter->isChatIco);
  EXPECT_TRUE(greeter->isSpeechBubbleActive);
  EXPECT_TRUE(log.Contains("ChatTrigger entered"));
  const char* sentences[] = {"Hello!", "Mind the puddle.", "Bye"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TapAndRead(std::string(sentences[i]).size());
    EXPECT_EQ(Said(), sentences[i]);
    // The index runs 1, 2, 2: it stops at the last sentence and does not step past the end of the
    // list.
    EXPECT_EQ(greeter->index, std::min(i + 1, 2));
    // This flag drops once the last sentence has been typed, one tap before the chat counts as
    // finished.
    EXPECT_EQ(greeter->isSpeechBubbleActive, i < 2);
    EXPECT_FALSE(greeter->isChatFinished);
  }
  greeter->CallSpeechBubble();
  harness.Frames(1);
  EXPECT_TRUE(greeter->isChatFinished) << "the fourth tap closes the bubble";
  EXPECT_FALSE(harness.Find("Greeter/Icon")->activeSelf());
  EXPECT_FALSE(harness.Find("Greeter/IconOpen")->activeSelf());
  EXPECT_FALSE(harness.Find("Greeter/IconClose")->activeSelf());

  Place({0, 0});
  EXPECT_TRUE(log.Contains("ChatTrigger exited"));
  EXPECT_FALSE(greeter->isChatIco);
  // Coming back in raises the enter callback again; the finished chat must ignore it, leaving both
  // flags false.
  Place({5, 0});
  EXPECT_FALSE(greeter->isChatIco) << "a finished chat does not open again";
  EXPECT_FALSE(greeter->isSpeechBubbleActive);
}

TEST_F(SpeechBubbles, ATapDuringTypingTypesTheSameSentenceAgainFromItsStart) {
  Place({5, 0});
  greeter->CallSpeechBubble();
  // Typing starts 0.8 s after the tap, so about three of the six characters are out.
  harness.Seconds(0.8f + 0.05f * 3);  // "Hello!" half typed
  ASSERT_GT(Said().size(), 0u);
  ASSERT_LT(Said().size(), 6u);
  greeter->CallSpeechBubble();
  // Only 0.1 s into the new typing, which is about two characters. The text must be shorter than
  // the full sentence again, since the second tap restarts both the waits and the typing.
  harness.Seconds(0.8f + 0.1f);
  EXPECT_EQ(greeter->index, 0) << "index moves only when a sentence was typed to its end";
  EXPECT_LT(Said().size(), std::string("Hello!").size());
  // The text has to be a clean beginning of the sentence. Leftover letters, or two typings running
  // at once, would give something like "HelHe".
  EXPECT_EQ(Said(), std::string("Hello!").substr(0, Said().size()));
  harness.Seconds(0.5f);
  EXPECT_EQ(Said(), "Hello!");
  EXPECT_EQ(greeter->index, 1);
}

TEST_F(SpeechBubbles, LeavingAnotherCharactersAreaLeavesThisIconOpen) {
  Place({5, 0});
  ASSERT_TRUE(greeter->isChatIco);
  Place({20, 0});  // out of this area (its exit closes this icon) and into the other one
  EXPECT_FALSE(greeter->isChatIco);
  Place({5, 0});
  ASSERT_TRUE(greeter->isChatIco);
  // Calls the handlers directly to check the id filter from both sides: the other character
  // closing its own chat, then this one being told of an id that is not its own.
  harness.Get<SpeechBubbleManager>("Other")->OnChatTriggerExit(2);
  EXPECT_TRUE(greeter->isChatIco);
  greeter->OnChatTriggerExit(2);
  EXPECT_TRUE(greeter->isChatIco) << "another id is not this character's";
}

TEST_F(SpeechBubbles, WithoutSentencesATapOpensTheBubbleAndTypesNothing) {
  // Emptied before the tap, so index 0 is already past the end of the list. The tap must open the
  // bubble without reading a sentence, and the index stays at 0.
  greeter->speechBubbleSentences.clear();
  Place({5, 0});
  TapAndRead(0);
  EXPECT_EQ(Said(), "");
  EXPECT_TRUE(greeter->isSpeechBubbleActive);
  EXPECT_EQ(greeter->index, 0);
}

}  // namespace
