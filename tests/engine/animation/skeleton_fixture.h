/*
 * Gives animation tests a small skeleton parsed from inline JSON, and a fixture that plays its
 * clips on one AnimationState and reads the resulting arm rotation back from one Skeleton.
 */
#pragma once
// A two-bone skeleton whose animations hold simple, known poses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"

inline std::shared_ptr<const eng::SkeletonData> TestSkeleton() {
  static const char* kJson = R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "position": [1, 0]}],
    "parts": [{"name": "hand", "bone": "arm", "shape": "circle", "radius": 0.2}],
    "mix": {"default": 0.2, "pairs": [{"from": "down", "to": "up", "duration": 0.4}]},
    "animations": {
      "down": {"duration": 1, "ease": "linear", "bones": {"arm": {"rotate": [[0, 0], [1, 0]]}}},
      "up":   {"duration": 1, "ease": "linear", "bones": {"arm": {"rotate": [[0, 90], [1, 90]]}}},
      "wave": {"duration": 0.5, "ease": "linear", "bones": {"arm": {"translate": [[0, 0, 0], [0.5, 0, 1]]}},
               "parts": {"hand": {"alpha": [[0, 1], [0.5, 0]]}}}
    }})";
  eng::JsonDoc doc;
  std::string err;
  EXPECT_TRUE(doc.Parse(kJson, err)) << err;
  auto data = eng::ParseSkeletonData("test", "test.skeleton.json", doc.Root(), err);
  EXPECT_NE(data, nullptr) << err;
  return data;
}

class SkeletonFixture : public ::testing::Test {
 protected:
  // Must stay the first member: state and skeleton are initialised from it in declaration order.
  std::shared_ptr<const eng::SkeletonData> data = TestSkeleton();
  eng::AnimationState state{data};
  eng::Skeleton skeleton{data};

  // "down" holds the arm at 0 degrees and "up" at 90, so a value between them shows how far a mix
  // has come.
  float ArmRotation() {
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    return skeleton.FindBone("arm")->rotation;
  }
  void Run(float seconds, float dt = 0.01f) {
    // The small slack absorbs rounding in the summed steps, so that 0.5 s at 0.01 takes 50 updates
    // and not 51.
    for (float t = 0; t + 1e-5f < seconds; t += dt) state.Update(dt);
  }
};
