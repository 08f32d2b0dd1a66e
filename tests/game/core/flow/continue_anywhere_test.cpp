// Continue anywhere: for every check point of the whole-game playthrough (tests/playthrough/game), the game
// is played from an empty folder up to right after that check point's save and stopped; started again on
// the same folder, it must go on in the same place with the same puzzle state and, with the rest of the
// script, play on to the finish and back to the main menu.
//
// Everything comes from the committed script and a baseline run of it: the check points (their save frames
// in the log), the frame each level scene loaded on (the script player's trace lines) and whether the hero
// was walking at the cut. The rest of the script is re-timed for the continued run: the continued level's
// remaining steps count from its load (as the player would carry on once the level is up), the walk that was
// under way is tapped again, and every later level's steps count from that level's load ("after").
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/playthrough.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// A continued level is up (hero placed) a fraction of a second after it loads; it ignores taps until its
// screen overlay has faded out (about 1.1 s after the load: the overlay takes the taps while it fades).
constexpr double kSettled = 0.4;  // the continued state is dumped here, before any input
constexpr double kResume = 2.0;   // the continued level's remaining steps start here, at the earliest
// A level replayed from its start (a continue that puts the hero at the spawn) has its first step ~1.7 s in.
constexpr double kReplay = 0.5;
// How long the probe of a continue runs; its last dump is the continued level left to itself (what shows up
// after a delay, as the queen, has shown up).
constexpr double kProbe = 4.0;
constexpr double kLeftAlone = 3.5;
// The puzzle pieces whose state the level's records carry (and the queen, whom the finish shows on her
// throne once she took the trophy), by path in the level scene ("a|b": the one it has at the cut, as it
// moves to another parent); `moves`: it travels on its own (the raft), so only whether it is there counts.
struct Piece {
  const char* level;
  const char* path;
  bool moves;
};
const Piece kPieces[] = {
    {"lvl_beehiveBeginningLvl", "HoneyDrag/Key", false},
    {"lvl_beehiveBeginningLvl", "HoneyDrag/KeyPlate", false},
    {"lvl_beehiveBeginningLvl", "LeftClickBarrier", false},
    {"lvl_beehiveBeginningLvl", "GateArea/Gate", false},
    {"lvl_beehiveShaftConveyorLvl", "Vezuviza", false},
    {"lvl_beehiveShaftConveyorLvl", "Lift3Lever", false},
    {"lvl_beehiveShaftConveyorLvl", "Lift3", false},
    {"lvl_beehiveShaftConveyorLvl", "CogGround", false},
    {"lvl_beehiveShaftConveyorLvl", "Cog|CogSlot/Cog", false},
    {"lvl_beehiveShaftConveyorLvl", "Fish", false},
    {"lvl_beehiveShaftConveyorLvl", "ToggleSwitch", false},
    {"lvl_beehiveShaftConveyorLvl", "ToggleSwitch/Activator/Cog", false},
    {"lvl_beehiveSubLvl", "Log", true},
    {"lvl_beehiveSubLvl", "Cage/CageBars", false},
    {"lvl_beehiveFinish", "QueenTrigger/Queen", false},
    {"lvl_beehiveFinish", "QueenTrigger/ThroneTrophy", false},
};
constexpr float kSameSpot = 0.3f;
// How far the continued hero may stand from where it stood when the save happened (the hero file keeps
// the check point's place; the hero walks on for the save's ~20 frames).
constexpr float kSamePlace = 2.5f;

struct LogLine {
  std::string kind;
  long frame = 0;
  std::string text;
};

std::vector<LogLine> ParseLog(const std::string& text) {
  static const std::regex line(R"(^\[(\w+)\] f(\d+) [0-9.]+s (.*)$)");
  std::vector<LogLine> out;
  std::istringstream in(text);
  std::smatch m;
  for (std::string l; std::getline(in, l);)
    if (std::regex_match(l, m, line)) out.push_back({m[1], std::stol(m[2]), m[3]});
  return out;
}

struct CheckPoint {
  std::string level;
  int nth = 0;          // 1 for the level's first check point passed in the run
  double cut = 0;       // run clock right after the frame of its save
  bool walking = false; // the hero was still on its way to a tapped point when it saved
};

// What the baseline run of the whole-game script tells.
struct Baseline {
  ordered_json steps;
  std::vector<std::pair<std::string, double>> loads;  // level scene, run clock at which steps after it count
  std::vector<CheckPoint> checkPoints;

  // The level being played at this run clock.
  std::optional<std::pair<std::string, double>> LevelAt(double clock) const {
    std::optional<std::pair<std::string, double>> level;
    for (const auto& l : loads)
      if (l.second <= clock + 1e-9) level = l;
    return level;
  }
};

bool IsLevel(const std::string& scene) {
  const auto& levels = beehive_test::GameLevels();
  return std::find(levels.begin(), levels.end(), scene) != levels.end();
}

std::optional<Baseline> baseline;
std::string baselineError;

void RunBaseline() {
  beehive_test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(beehive_test::RunPlaythrough("game", dir));
  Baseline b;
  b.steps = ordered_json::parse(beehive_test::ReadFile(beehive_test::PlaythroughFolder("game") / "script.json"))["steps"];
  const std::vector<LogLine> log = ParseLog(beehive_test::ReadFile(dir.path() / "log.txt"));
  static const std::regex loaded(R"rx(scene "(\w+)" loaded; steps after it count from ([0-9.]+) s)rx");
  std::smatch m;
  for (const LogLine& l : log)
    if (l.kind == "trace" && std::regex_search(l.text, m, loaded) && IsLevel(m[1])) b.loads.push_back({m[1], std::stod(m[2])});
  // A check point plays its clip, and its saves land some frames later; the cut is right after the frame
  // of the game file's save.
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].text != "Playing clip 'MiscSFX_CheckPoint' immediately.") continue;
    std::size_t j = i;
    while (j < log.size() && log[j].text != "Game data saved!") ++j;
    ASSERT_LT(j, log.size()) << "a check point at frame " << log[i].frame << " never saved";
    CheckPoint cp;
    cp.cut = (log[j].frame + 1) / 60.0;  // the log names a frame by its index; the clock after it is (f+1)/60
    auto level = b.LevelAt(cp.cut);
    ASSERT_TRUE(level) << "a check point before any level, frame " << log[j].frame;
    cp.level = level->first;
    cp.nth = 1;
    for (const CheckPoint& o : b.checkPoints) cp.nth += o.level == cp.level;
    // Walking: the hero set off after a tap and has not come to rest by the save.
    for (std::size_t k = 0; k <= j; ++k) {
      if (log[k].text == "Hero should start moving") cp.walking = true;
      if (log[k].text == "Hero Idle State Enter" || log[k].text == "Hero Activated!") cp.walking = false;
    }
    b.checkPoints.push_back(cp);
    i = j;
  }
  baseline = std::move(b);
}

struct Case {
  const char* name;
  const char* level;
  int nth;
  bool inSanitizerBuild;  // the sanitizer build runs one check point per level (CI time)
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"Beginning1", "lvl_beehiveBeginningLvl", 1, false},  {"Beginning2", "lvl_beehiveBeginningLvl", 2, false},
    {"Beginning3", "lvl_beehiveBeginningLvl", 3, true},   {"Shaft1", "lvl_beehiveShaftConveyorLvl", 1, false},
    {"Shaft2", "lvl_beehiveShaftConveyorLvl", 2, false},  {"Shaft3", "lvl_beehiveShaftConveyorLvl", 3, true},
    {"SubLevel1", "lvl_beehiveSubLvl", 1, true},          {"SubLevel2", "lvl_beehiveSubLvl", 2, false},
    {"Finish1", "lvl_beehiveFinish", 1, false},           {"Finish2", "lvl_beehiveFinish", 2, true},
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif

class ContinueAnywhere : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    if (!baseline && baselineError.empty()) {
      RunBaseline();
      if (!baseline) baselineError = "the baseline run of tests/playthrough/game failed";
    }
  }
};

void WriteScript(const fs::path& file, const ordered_json& steps) {
  std::ofstream(file) << ordered_json{{"steps", steps}}.dump(1) << "\n";
}

bool IsWorldTap(const ordered_json& step) { return step.contains("tap") && step["tap"].contains("world"); }

// The steps before the cut, then a quit right after the save's frame.
ordered_json UpToTheCut(const Baseline& b, const CheckPoint& cp) {
  ordered_json steps = ordered_json::array();
  for (const auto& s : b.steps)
    if (s["at"].get<double>() < cp.cut - 1e-9 && !s.contains("quit")) steps.push_back(s);
  steps.push_back({{"at", cp.cut}, {"quit", true}});
  return steps;
}

// The rest of the game for a run continued from the check point: the level's remaining steps (the walk
// under way tapped again first, unless the hero already stands past its end), then each later level's
// steps counted from that level's load. A continue that starts the level over (the hero at its spawn)
// replays the whole level. heroAtCut, heroContinued: the hero's x at the cut and once the level is up.
ordered_json TheRest(const Baseline& b, const CheckPoint& cp, bool atSpawn, float heroAtCut, float heroContinued) {
  const double load = b.LevelAt(cp.cut)->second;
  const double from = atSpawn ? 0.0 : cp.cut - load;  // in the whole run, after the level's load
  const double resume = atSpawn ? kReplay : kResume;
  ordered_json steps = ordered_json::array();
  if (cp.walking && !atSpawn) {
    const ordered_json* walk = nullptr;
    for (const auto& s : b.steps) {
      const double at = s["at"].get<double>();
      if (at >= load && at < cp.cut - 1e-9 && IsWorldTap(s)) walk = &s;
    }
    // Not when the continue put the hero already past the walk's end (it stands two units on from its
    // saved place): tapped again, the hero would turn back, and the camera with it.
    if (walk) {
      const float target = (*walk)["tap"]["world"][0].get<float>();
      if ((target - heroAtCut) * (target - heroContinued) <= 0) walk = nullptr;
    }
    if (walk) {
      ordered_json again = *walk;
      again["at"] = resume;
      again["after"] = cp.level;
      steps.push_back(again);
    }
  }
  for (const auto& s : b.steps) {
    const double at = s["at"].get<double>();
    if (at < load + from - 1e-9) continue;
    auto level = b.LevelAt(at);
    ordered_json moved = s;
    moved["after"] = level->first;
    moved["at"] = level->first == cp.level ? at - load - from + resume : at - level->second;
    steps.push_back(moved);
  }
  return steps;
}

// The object a dump names by its path within a scene, or by "scene:path".
const ordered_json* ObjectAt(const ordered_json& dump, const std::string& scene, std::string path) {
  if (auto colon = path.find(':'); colon != std::string::npos) path = path.substr(colon + 1);
  for (const auto& o : dump["objects"])
    if (o["scene"] == scene && o["path"] == path) return &o;
  return nullptr;
}

float Distance(const ordered_json& a, const ordered_json& b) {
  return std::hypot(a["position"][0].get<float>() - b["position"][0].get<float>(),
                    a["position"][1].get<float>() - b["position"][1].get<float>());
}

// Where the level puts a hero that enters it: its scene manager's heroSpawnPoint.
const ordered_json* SpawnPoint(const ordered_json& dump, const std::string& level) {
  for (const auto& o : dump["objects"])
    if (o["scene"] == level)
      for (const auto& b : o["behaviours"])
        if (b.contains("fields") && b["fields"].contains("heroSpawnPoint") && b["fields"]["heroSpawnPoint"].is_string())
          return ObjectAt(dump, level, b["fields"]["heroSpawnPoint"].get<std::string>());
  return nullptr;
}

TEST_P(ContinueAnywhere, PlaysOnFromTheSamePlaceToTheFinish) {
  const Case& c = GetParam();
  if (kSanitizerBuild && !c.inSanitizerBuild) GTEST_SKIP() << "the sanitizer build runs one check point per level";
  ASSERT_TRUE(baseline) << baselineError;
  const CheckPoint* cp = nullptr;
  for (const CheckPoint& p : baseline->checkPoints)
    if (p.level == c.level && p.nth == c.nth) cp = &p;
  ASSERT_TRUE(cp) << "the whole-game run passes no check point " << c.nth << " in " << c.level;

  // (a) The game up to right after the check point's save.
  beehive_test::TempDir dir;
  const fs::path data = dir.path() / "data", probeData = dir.path() / "probe-data";
  fs::create_directories(data);
  WriteScript(dir.path() / "cut.json", UpToTheCut(*baseline, *cp));
  ASSERT_NO_FATAL_FAILURE(beehive_test::RunBeehive(dir.path(), data, dir.path() / "cut.json", dir.path() / "cut-state.json",
                                                   dir.path() / "cut-log.txt"));
  const std::string levelFile = c.level + std::string("_save.save");
  ASSERT_TRUE(fs::exists(data / levelFile)) << "no level file after the check point";
  const ordered_json atCut = ordered_json::parse(beehive_test::ReadFile(dir.path() / "cut-state.json"));
  const std::string levelSave = beehive_test::ReadFile(data / levelFile);
  const bool entering =
      ordered_json::parse(beehive_test::ReadFile(data / "hero_save.save"))["HeroData"]["isEnteringNewLevel"].get<bool>();

  // (b) Started again on a copy of that folder, without input: where play goes on, and in what state.
  fs::copy(data, probeData, fs::copy_options::recursive);
  WriteScript(dir.path() / "probe.json",
              ordered_json::array({{{"at", kSettled}, {"after", c.level}, {"dump", (dir.path() / "continued.json").string()}},
                                   {{"at", kLeftAlone}, {"after", c.level}, {"dump", (dir.path() / "alone.json").string()}},
                                   {{"at", kProbe}, {"after", c.level}, {"quit", true}}}));
  ASSERT_NO_FATAL_FAILURE(beehive_test::RunBeehive(dir.path(), probeData, dir.path() / "probe.json",
                                                   dir.path() / "probe-end.json", dir.path() / "probe-log.txt"));
  ASSERT_TRUE(fs::exists(dir.path() / "continued.json")) << "the continued game never loaded " << c.level;
  const ordered_json continued = ordered_json::parse(beehive_test::ReadFile(dir.path() / "continued.json"));
  const ordered_json* heroThen = ObjectAt(atCut, c.level, "Hero");
  const ordered_json* heroNow = ObjectAt(continued, c.level, "Hero");
  ASSERT_TRUE(heroThen) << "no hero in " << c.level << " at the cut";
  ASSERT_TRUE(heroNow) << "the continue did not open " << c.level;
  if (entering) {
    // Saved as leaving the level (past its exit trigger): the level starts over at its spawn.
    const ordered_json* spawn = SpawnPoint(continued, c.level);
    ASSERT_TRUE(spawn) << c.level << " has no spawn point";
    EXPECT_LT(Distance(*heroNow, *spawn), kSamePlace) << "continued at " << (*heroNow)["position"];
  } else {
    EXPECT_LT(Distance(*heroNow, *heroThen), kSamePlace)
        << "hero at the cut " << (*heroThen)["position"] << ", continued at " << (*heroNow)["position"];
    // The same puzzle state: every piece as it was at the cut, once the level has been left to itself.
    const ordered_json alone = ordered_json::parse(beehive_test::ReadFile(dir.path() / "alone.json"));
    for (const Piece& p : kPieces) {
      if (c.level != std::string(p.level)) continue;
      SCOPED_TRACE(p.path);
      const ordered_json* then = nullptr;
      std::string path;
      for (std::istringstream paths(p.path); !then && std::getline(paths, path, '|');) then = ObjectAt(atCut, c.level, path);
      ASSERT_TRUE(then) << "no " << p.path << " in " << c.level << " at the cut";
      const ordered_json* now = ObjectAt(alone, c.level, path);
      ASSERT_TRUE(now) << "no " << path << " in the continued " << c.level;
      EXPECT_EQ((*now)["active"], (*then)["active"]);
      if (!p.moves) {
        EXPECT_LT(Distance(*now, *then), kSameSpot) << "at the cut " << (*then)["position"] << ", now " << (*now)["position"];
      }
    }
  }
  // Loading the level writes nothing over its file (a continue that lost or reset it would).
  EXPECT_EQ(beehive_test::ReadFile(probeData / levelFile), levelSave);

  // (c) The rest of the script from there to the finish.
  WriteScript(dir.path() / "rest.json", TheRest(*baseline, *cp, entering, (*heroThen)["position"][0].get<float>(),
                                                (*heroNow)["position"][0].get<float>()));
  ASSERT_NO_FATAL_FAILURE(beehive_test::RunBeehive(dir.path(), data, dir.path() / "rest.json", dir.path() / "end.json",
                                                   dir.path() / "log.txt"));
  const std::string log = beehive_test::ReadFile(dir.path() / "log.txt");
  const auto& levels = beehive_test::GameLevels();
  const std::vector<std::string> rest(std::find(levels.begin(), levels.end(), c.level), levels.end());
  EXPECT_EQ(beehive_test::LevelsOpened(log), rest);
  beehive_test::ExpectTheGameFinished(data, dir.path() / "end.json", log);
}

TEST(ContinueAnywhereTable, HasACaseForEveryCheckPointOfTheWholeRun) {
  if (!baseline) RunBaseline();
  ASSERT_TRUE(baseline);
  std::vector<std::string> run, table;
  for (const CheckPoint& cp : baseline->checkPoints) run.push_back(cp.level + " " + std::to_string(cp.nth));
  for (const Case& c : kCases) table.push_back(c.level + std::string(" ") + std::to_string(c.nth));
  EXPECT_EQ(run, table) << "the whole-game run passes other check points than the table lists";
}

INSTANTIATE_TEST_SUITE_P(EveryCheckPoint, ContinueAnywhere, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
