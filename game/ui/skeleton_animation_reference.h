#pragma once
// Names one animation of one skeletal character, for fields that pick an animation in the scenes.
#include <string>

#include "engine/core/fields.h"

namespace eng {
class SkeletonAnimation;
}

namespace beehive {

struct SkeletonAnimationReference {
  eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
  std::string animationName;

  static void Declare(eng::FieldTable<SkeletonAnimationReference>& t) {
    t.Add("skeletonAnimation", &SkeletonAnimationReference::skeletonAnimation);
    t.Add("animationName", &SkeletonAnimationReference::animationName);
  }
};

}  // namespace beehive
