// The game executable run headless twice with the same inputs gives byte-identical state dumps.
#include <cstdlib>
#include <filesystem>

#include "engine/core/json.h"
#include "fixture.h"
#include "support/files.h"

namespace {
// Runs the game through the shell with SDL's dummy drivers, so it needs neither a display nor a
// sound device. The program's output is discarded; the result is the status from std::system,
// where 0 means success.
int RunHeadless(const std::string& out) {
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + BEEHIVE_EXE +
                    "' --headless --content '" + CoreData("headless") + "' --scene Headless --seconds 2 --dump-state '" +
                    out + "' > /dev/null 2>&1";
  return std::system(cmd.c_str());
}
}  // namespace

TEST(Headless, TwoRunsGiveTheSameDumpByteForByte) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("beehive_headless_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string a = (dir / "a.json").string(), b = (dir / "b.json").string();
  ASSERT_EQ(RunHeadless(a), 0);
  ASSERT_EQ(RunHeadless(b), 0);
  const std::string da = beehive_test::ReadFile(a), db = beehive_test::ReadFile(b);
  // Two empty dumps would also compare equal, so this must hold before the comparison means
  // anything.
  ASSERT_FALSE(da.empty());
  EXPECT_EQ(da, db);

  eng::JsonDoc doc;
  std::string err;
  ASSERT_TRUE(doc.Parse(da, err)) << err;
  Strings paths;
  eng::JsonView objs = doc.Root().Get("objects");
  for (std::size_t i = 0; i < objs.Size(); ++i) {
    std::string p, scene;
    objs.At(i).Get("path").GetString(p);
    objs.At(i).Get("scene").GetString(scene);
    // Objects of other scenes in the dump are left out of the path check.
    if (scene == "Headless") paths.push_back(p);
  }
  for (const char* p : {"Main Camera", "Ground", "Stack", "Stack/Box", "Stack/Box/Lid", "Stack/Box2", "Stack/Box2/Lid",
                        "Faller", "Faller2"})
    EXPECT_NE(std::find(paths.begin(), paths.end(), p), paths.end()) << p;
  // The run did something: the falling boxes came down from y = 3 and 5 onto the ground (top at -1.5).
  for (std::size_t i = 0; i < objs.Size(); ++i) {
    std::string p;
    objs.At(i).Get("path").GetString(p);
    if (p != "Faller" && p != "Faller2") continue;
    // Starts at a height that fails the check below, so a position that does not fill it in cannot
    // pass.
    float y = 99;
    objs.At(i).Get("position").At(1).GetFloat(y);
    EXPECT_LT(y, 0) << p;
    EXPECT_GT(y, -1.5f) << p;
  }
  int frame = 0;
  doc.Root().Get("frame").GetInt(frame);
  EXPECT_EQ(frame, 120);  // 2 s at 60 frames per second
  fs::remove_all(dir);
}
