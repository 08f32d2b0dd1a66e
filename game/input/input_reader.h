/*
 * Holds the tag lists and the handler that searches them; the lists are plain fields with
 * defaults, registered by name in Declare.
 */
#pragma once
// The routing rule: the tag under the finger chooses the Hero, Companion or Interactives map.
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace beehive {

class InputReader : public eng::Behaviour {
  ENG_BEHAVIOUR(InputReader)
 public:
  // Tags are compared as whole, case-sensitive strings, so "Walk" does not cover "WalkOnly" and
  // each tag needs its own entry. A tag added here wins over the same tag in the two lists below,
  // because this list is searched first.
  std::vector<std::string> heroTags{"Hero", "Walk", "Jump", "WalkOnly"};
  std::vector<std::string> companionTags{"Companion", "Fly"};
  std::vector<std::string> interactiveTags{"Brick",  "Interactive", "Drag",   "DragRigidBody", "DragStretch",
                                           "HiveHex", "Trick",      "Rotator", "Reset",        "Switch",
                                           "Fish",    "Button",     "SpinningWheel", "SecondaryClick", "Walk",
                                           "WalkOnly"};

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("heroTags", &InputReader::heroTags);
    t.Add("companionTags", &InputReader::companionTags);
    t.Add("interactiveTags", &InputReader::interactiveTags);
  }

  void Start() override;

  void CheckClickedObject(const std::string& objectTag);

 private:
};

}  // namespace beehive
