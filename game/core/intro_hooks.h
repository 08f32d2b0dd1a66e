#pragma once
// The two ends of the intro cutscene, as the menu flow and the cutscene receivers see each other: the
// menu scene manager shows the chapter, the intro's signal receiver ends the intro. Each side holds a
// reference of the other's base type, so neither library includes the other.
#include "engine/timeline/signal_receiver.h"

namespace beehive {

class ChapterDisplayBase : public eng::Behaviour {
 public:
  virtual void DisplayChapter() = 0;
};

class IntroEndBase : public eng::SignalReceiver {
 public:
  virtual void IntroEnd() = 0;
};

}  // namespace beehive
