#pragma once
// A world over the small content folder tests/data/engine_core/content (scenes Main, Extra, Second;
// template Crate), with the recorder's log cleared.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "recorder.h"

inline std::string CoreData(const std::string& rel) { return std::string(BEEHIVE_TEST_DATA) + "/engine_core/" + rel; }

inline std::shared_ptr<eng::Content> LoadTestContent(const std::string& folder = "content") {
  auto c = std::make_shared<eng::Content>();
  std::vector<std::string> errors;
  EXPECT_TRUE(c->Load(CoreData(folder), errors)) << (errors.empty() ? "" : errors[0]);
  return c;
}

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() : world(LoadTestContent()) { TestRecorder::Log().clear(); }
  // Exactly one physics step per frame (fixedDeltaTime is 0.02 s).
  static constexpr float kDt = 0.02f;
  eng::World world;
};

using Strings = std::vector<std::string>;
