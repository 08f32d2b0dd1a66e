// The same walk checked from outside: the game run headless with a script, its state dump read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/json.h"
#include "support/files.h"

namespace herotest {
namespace {

namespace fs = std::filesystem;

// Starts the game as a separate process in a temporary folder, waits for it to end and parses the
// state dump it wrote. The hero is then found by its path, and its position, state name and jump
// flag are checked. A path that is not in the dump yields an empty view, which the test rejects
// before reading any fields.
eng::JsonView FindObject(eng::JsonView objects, const std::string& path) {
  for (std::size_t i = 0; i < objects.Size(); ++i) {
    std::string p;
    if (objects.At(i).Get("path").GetString(p) && p == path) return objects.At(i);
  }
  return {};
}

TEST(HeroDump, AScriptedWalkAndJumpEndsIdleWhereTheJumpLanded) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("beehive_hero_dump_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path dump = dir / "out.json";
  // The cd comes first so that log.txt, a relative path, lands in the temporary folder too. The
  // quotes keep paths with spaces together in the shell.
  const std::string cmd = "cd '" + dir.string() + "' && '" BEEHIVE_EXE "' --headless --scene HeroTestLevel --data-dir '" +
                          dir.string() + "' --script '" BEEHIVE_TEST_DATA "/hero/walk_then_jump.json' --dump-state '" +
                          dump.string() + "' > log.txt 2>&1";
  // std::system returns once the command has ended, so the dump can be read straight after. A
  // non-zero result stops the test.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  eng::JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(beehive_test::ReadFile(dump), error)) << error;
  eng::JsonView hero = FindObject(doc.Root().Get("objects"), "Hero");
  ASSERT_FALSE(hero.IsMissing());
  double x = 0, y = 0;
  ASSERT_TRUE(hero.Get("position").At(0).GetDouble(x));
  ASSERT_TRUE(hero.Get("position").At(1).GetDouble(y));
  EXPECT_NEAR(x, 0.5, 0.02);
  EXPECT_NEAR(y, -3, 0.02);
  bool found = false;
  eng::JsonView behaviours = hero.Get("behaviours");
  for (std::size_t i = 0; i < behaviours.Size(); ++i) {
    std::string type, state;
    behaviours.At(i).Get("type").GetString(type);
    if (type != "HeroStateManager") continue;
    found = true;
    ASSERT_TRUE(behaviours.At(i).Get("state").GetString(state));
    EXPECT_EQ(state, "HeroIdle");
    // Starts as true, so the false expected below has to come from the dump.
    bool jumping = true;
    ASSERT_TRUE(behaviours.At(i).Get("fields").Get("isJumping").GetBool(jumping));
    EXPECT_FALSE(jumping);
  }
  // Without this, a hero that lacks the behaviour would pass, since the checks in the loop would
  // never run.
  EXPECT_TRUE(found);
  // A failed assert above returns before this line, which leaves the log and the dump in the
  // folder for inspection.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace herotest
