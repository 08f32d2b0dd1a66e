#pragma once
// The harness world over the small content folder tests/data/engine_core/content (scenes Main, Extra, Second;
// template Crate), with the recorder's log cleared.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "recorder.h"
#include "support/world_harness.h"

inline std::string CoreData(const std::string& rel) { return beehive_test::TestData("engine_core/" + rel); }

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() { TestRecorder::Log().clear(); }
  // Exactly one physics step per frame (fixedDeltaTime is 0.02 s).
  static constexpr float kDt = 0.02f;
  beehive_test::TestWorld harness{beehive_test::kNoFacility, CoreData("content")};
  eng::World& world = harness.world();
};

using Strings = std::vector<std::string>;
