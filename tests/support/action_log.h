#pragma once
// A world with an input system and the test action asset (tests/data/input), plus a log of action
// callbacks; for the input layer and the platform translator that feeds it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_action_asset.h"
#include "engine/input/input_system.h"

namespace eng::testing {

inline std::string PhaseName(InputActionPhase p) {
  switch (p) {
    case InputActionPhase::Started: return "started";
    case InputActionPhase::Performed: return "performed";
    case InputActionPhase::Canceled: return "canceled";
    default: return "other";
  }
}

// Records "Action:phase(value)" for each callback of the watched actions.
class CallbackLog {
 public:
  void Watch(InputAction& a, bool withValue = true) {
    auto rec = [this, withValue](const CallbackContext& c) {
      std::ostringstream s;
      s << c.action->name() << ":" << PhaseName(c.phase);
      if (withValue) {
        if (c.valueType == ControlType::Vector2) {
          Vec2 v = c.ReadValue<Vec2>();
          s << "(" << v.x << "," << v.y << ")";
        } else {
          s << "(" << c.ReadValue<float>() << ")";
        }
      }
      lines.push_back(s.str());
    };
    a.started.Subscribe(rec);
    a.performed.Subscribe(rec);
    a.canceled.Subscribe(rec);
  }
  std::string Take() {
    std::string out;
    for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
    lines.clear();
    return out;
  }
  std::vector<std::string> lines;
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input = world.AddSystem<InputSystem>();
    asset = InputActionAsset::Load(BEEHIVE_TEST_DATA "/input/player_input.json");
    ASSERT_NE(asset, nullptr);
  }
  InputAction& Action(const std::string& path) {
    InputAction* a = asset->FindAction(path);
    EXPECT_NE(a, nullptr) << path;
    return *a;
  }
  void Frame() { world.Step(1.0f / 60); }

  World world;
  InputSystem* input = nullptr;
  std::unique_ptr<InputActionAsset> asset;
  CallbackLog log;
};

}  // namespace eng::testing
