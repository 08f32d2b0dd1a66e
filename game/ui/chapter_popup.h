#pragma once
// The chapter popup's play button: announces its button id, and the main menu loads the chapter.
#include "engine/core/registry.h"

namespace beehive {

class ChapterPopup : public eng::Behaviour {
  ENG_BEHAVIOUR(ChapterPopup)
 public:
  void LoadChapter();
};

}  // namespace beehive
