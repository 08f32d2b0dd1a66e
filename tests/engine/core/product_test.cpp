// The per-user data folder follows the product's name and the XDG rule; the engine has no name of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/product.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserDataFolder, FollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"/x/data", "/home/u", "tool", "/x/data/tool"},
      {"relative/data", "/home/u", "tool", "/home/u/.local/share/tool"},  // a relative XDG path is ignored
      {nullptr, "/home/u", "tool", "/home/u/.local/share/tool"},
      {"", "/home/u", "tool", "/home/u/.local/share/tool"},
      {nullptr, nullptr, "tool", ""},
      {nullptr, "home", "tool", ""},
      {"/x/data", "/home/u", "", ""},  // no product named: no folder, never the XDG folder itself
  };
  for (const Case& c : cases) {
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(eng::UserDataFolder(c.name), c.expected)
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
