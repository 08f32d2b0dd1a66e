#pragma once
// A world with controllers put straight into its content cache.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

class AnimatorFixture : public ::testing::Test {
 protected:
  eng::World world;

  void PutController(const std::string& name, const std::string& json) {
    world.content().PutDocument(world.content().PathOf("animation/" + name + ".controller.json"), json);
  }
  // An object "Thing" (with a child "Lid") carrying an Animator of the given controller.
  eng::Animator* Spawn(const std::string& controller, const std::string& extraBehaviours = "") {
    std::string scene = R"({"objects": [{"name": "Thing", "behaviours": [{"type": "Animator", "controller": ")" +
                        controller + "\"}" + extraBehaviours + R"(], "children": [{"name": "Lid", "position": [0, 1]}]}]})";
    world.LoadSceneFromText("T", scene, eng::LoadSceneMode::Single);
    eng::Object* o = world.FindObject("Thing");
    return o ? o->GetBehaviour<eng::Animator>() : nullptr;
  }
  void StepSeconds(float s, float dt = 0.05f) { world.StepSeconds(s, dt); }
};
