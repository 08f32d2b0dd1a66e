#pragma once
// The game's real content folder, loaded once per test program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/content.h"

namespace beehive_test {

inline eng::Content& ShippedContent() {
  static eng::Content content = [] {
    eng::Content c;
    std::vector<std::string> errors;
    EXPECT_TRUE(c.Load(BEEHIVE_CONTENT_DIR, errors)) << (errors.empty() ? "" : errors.front());
    return c;
  }();
  return content;
}

// A fresh copy of the real content for a world of its own (worlds hold their content shared).
inline std::shared_ptr<eng::Content> ShippedContentCopy() {
  auto c = std::make_shared<eng::Content>();
  std::vector<std::string> errors;
  EXPECT_TRUE(c->Load(BEEHIVE_CONTENT_DIR, errors)) << (errors.empty() ? "" : errors.front());
  return c;
}

}  // namespace beehive_test
