// Sound lists read from content files, and the shipped lists against the generated clips.
#include <algorithm>
#include <sstream>

#include "engine/core/content.h"
#include "engine/core/json.h"
#include "sfx_fixture.h"
#include "support/world_harness.h"

namespace sfxtest {
namespace {

using namespace beehive;

// The full path matters beyond opening the file: the error tests search the log for exactly this
// string.
std::string Data(const std::string& name) { return std::string(BEEHIVE_TEST_DATA) + "/sfx/" + name; }

TEST_F(SfxTest, AGoodFileReplacesTheArraysItNamesOnly) {
  // The file does not mention the hero array, so this value must survive the load. Clearing all
  // arrays first would lose it.
  sfx->heroSFXsoundList = {List({"kept"})};
  eng::log::Capture log;
  EXPECT_TRUE(sfx->LoadSoundLists(Data("good_lists.json")));
  EXPECT_EQ(log.CountOf(eng::LogLevel::Error), 0u);
  ASSERT_EQ(sfx->mechSFXsoundList.size(), 2u);
  EXPECT_EQ(sfx->mechSFXsoundList[0].name, "RotatorActivates");
  EXPECT_EQ(sfx->mechSFXsoundList[0].Sounds(), (std::vector<std::string>{"mech_a", "mech_b"}));
  // An entry without clips is accepted by the loader with no error; CheckSoundLists is the call
  // that reports it.
  EXPECT_TRUE(sfx->mechSFXsoundList[1].Sounds().empty());
  ASSERT_EQ(sfx->uiSFXsoundList.size(), 1u);
  ASSERT_EQ(sfx->heroSFXsoundList.size(), 1u);
  EXPECT_EQ(sfx->heroSFXsoundList[0].sounds[0], "kept");
}

TEST_F(SfxTest, ABadFileNamesTheFileAndFieldOfEachFaultAndKeepsTheGoodParts) {
  const std::string file = Data("bad_lists.json");
  sfx->mechSFXsoundList = {List({"old"})};
  eng::log::Capture log;
  // A false result does not mean that nothing changed. Each array is taken or refused by itself,
  // so the caller may be left with a mix of old and new lists.
  EXPECT_FALSE(sfx->LoadSoundLists(file));
  const auto errors = log.Texts();
  // Both the file and the field must appear in the same message; finding them in two separate
  // messages is not enough.
  auto has = [&](const std::string& text) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.find(file) != std::string::npos && e.find(text) != std::string::npos;
    });
  };
  EXPECT_TRUE(has("SFXManager.mechSFXsoundList[0].sounds: expected array")) << ::testing::PrintToString(errors);
  EXPECT_TRUE(has("SFXManager.mechSoundList: unknown field"));
  EXPECT_TRUE(has("SFXManager.heroSFXsoundList[0].sound: unknown field"));
  // Exactly three errors: one fault must not set off further messages, and the good UI array must
  // cause none.
  EXPECT_EQ(log.CountOf(eng::LogLevel::Error), 3u);
  ASSERT_EQ(sfx->mechSFXsoundList.size(), 1u);  // a bad array leaves the old one
  EXPECT_EQ(sfx->mechSFXsoundList[0].sounds[0], "old");
  // The UI array is sound and is still applied although other parts of the file were refused.
  ASSERT_EQ(sfx->uiSFXsoundList.size(), 1u);
  EXPECT_EQ(sfx->uiSFXsoundList[0].sounds[0], "ui_button");
}

TEST_F(SfxTest, AMissingOrBrokenFileIsAnErrorNamingIt) {
  for (const char* name : {"no_such_lists.json", "broken_lists.json"}) {
    SCOPED_TRACE(name);
    // The capture is renewed for each file, so an error from the first cannot satisfy the check
    // for the second.
    eng::log::Capture log;
    EXPECT_FALSE(sfx->LoadSoundLists(Data(name)));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, Data(name)));
  }
}

TEST_F(SfxTest, TheFileFieldIsReadWhenTheManagerIsCreated) {
  Clip("mech_a");
  Clip("mech_b");
  // The path is pasted into the JSON text without escaping, so the test data directory must not
  // contain quotes or backslashes.
  const std::string scene = R"({"objects": [{"name": "M", "behaviours": [{"type": "SFXManager", "soundListsFile": ")" +
                            Data("good_lists.json") + R"("}]}]})";
  eng::LoadReport report;
  world.LoadSceneFromText("Lists", scene, eng::LoadSceneMode::Additive, &report);
  ASSERT_TRUE(report.errors.empty()) << report.errors.front();
  auto* m = world.FindObject("M")->GetBehaviour<SFXManager>();
  ASSERT_EQ(m->mechSFXsoundList.size(), 2u);
  // Playing works without calling LoadSoundLists here, which shows that creating the manager has
  // already read the file.
  m->PlayMechSFX(MechSFX::RotatorActivates);
  auto sources = world.FindObject("M")->GetBehaviours<eng::AudioSource>();
  ASSERT_EQ(sources.size(), 1u);
  // The scene sets no seed, so either variant of the list is a correct choice.
  EXPECT_TRUE(sources[0]->clipName == "mech_a" || sources[0]->clipName == "mech_b");
}

TEST_F(SfxTest, CheckingListsReportsShortArraysEmptyListsAndMissingClips) {
  Clip("here");
  // Starts from a state without faults: each array has exactly as many lists as its enumeration
  // has values, and each list names an existing clip. The three faults added below are then the
  // only possible findings.
  for (const auto& c : SFXManager::Categories())
    (sfx->*(c.lists)).assign(c.values, List({"here"}));
  EXPECT_TRUE(sfx->CheckSoundLists().empty());
  sfx->mechSFXsoundList.pop_back();
  sfx->heroSFXsoundList[2].sounds.clear();
  sfx->uiSFXsoundList[0].sounds.push_back("gone");
  // The comparison includes the order: findings follow the category table and not the order in
  // which the faults were made, so hero comes before mech here.
  EXPECT_EQ(sfx->CheckSoundLists(),
            (std::vector<std::string>{"heroSFXsoundList[2]: no clips", "mechSFXsoundList: 10 lists for 11 sounds",
                                      "uiSFXsoundList[0]: clip 'gone' not found"}));
}

// ---- the shipped content ----

std::string ReadContent(const std::string& relative) {
  return beehive_test::ReadFile(beehive_test::ShippedContentDir() + "/" + relative);
}

// Names of the recipes the sound generator renders (comment lines stripped).
std::vector<std::string> RecipeNames() {
  // The recipe file carries comment lines, which JSON does not allow, so they are removed before
  // parsing.
  std::stringstream in(ReadContent("audio/recipes.json"));
  std::string text, line;
  // Only lines that begin with slashes after optional blanks are dropped; a comment behind a value
  // would stay and reach the parser. The npos test has to come first, because compare throws when
  // its start position lies past the end of the line.
  while (std::getline(in, line))
    if (line.find_first_not_of(" \t") == std::string::npos || line.compare(line.find_first_not_of(" \t"), 2, "//") != 0)
      text += line + "\n";
  eng::JsonDoc doc;
  std::string error;
  // EXPECT is used because a fatal ASSERT needs a function returning void, and this one returns
  // the names.
  EXPECT_TRUE(doc.Parse(text, error)) << error;
  std::vector<std::string> names;
  eng::JsonView sounds = doc.Root().Get("sounds");
  for (std::size_t i = 0; i < sounds.Size(); ++i) {
    // Declared inside the loop, so a recipe without a name cannot inherit the name of the one
    // before it.
    std::string n;
    sounds.At(i).Get("name").GetString(n);
    names.push_back(n);
  }
  return names;
}

// Checks one array against its enumeration E: list i must contain the clip made of the prefix and
// the name of value i, such as MechSFX_RotatorActivates. Further variants in a list are allowed.
// The expected names are appended to clips for the recipe check.
template <class E>
void ExpectListsNamed(const SFXManager::Lists& lists, const std::string& prefix, std::vector<std::string>& clips) {
  const auto& names = eng::EnumNames<E>::Names();
  // On a size mismatch this leaves only the helper, before lists[i] could run past the end. The
  // caller goes on with fewer clips, and its total then fails as well.
  ASSERT_EQ(lists.size(), names.size()) << prefix;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string clip = prefix + "_" + std::string(names[i]);
    const auto& s = lists[i].Sounds();
    EXPECT_NE(std::find(s.begin(), s.end(), clip), s.end()) << clip;
    clips.push_back(clip);
  }
}

class ShippedListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> errors;
    // The content is loaded before the world is built on it, which is why world is a pointer
    // filled here and not a plain member.
    ASSERT_TRUE(content->Load(BEEHIVE_CONTENT_DIR, errors));
    world = std::make_unique<eng::World>(content);
    world->AddSystem<eng::AudioSystem>(eng::AudioOutput::Offline);
    sfx = world->CreateObject("GameManager")->AddBehaviour<SFXManager>();
  }
  std::shared_ptr<eng::Content> content = std::make_shared<eng::Content>();
  std::unique_ptr<eng::World> world;
  SFXManager* sfx = nullptr;
};

TEST_F(ShippedListsTest, EverySoundHasAGeneratedClipAndARecipe) {
  eng::log::Capture log;
  // This path is relative to the shipped content given to the world, while the tests above pass
  // full paths into the test data.
  ASSERT_TRUE(sfx->LoadSoundLists("sounds/sfx_sound_lists.json"));
  std::vector<std::string> clips;
  ExpectListsNamed<GeneralSFX>(sfx->generalSFXsoundList, "GeneralSFX", clips);
  ExpectListsNamed<HeroSFX>(sfx->heroSFXsoundList, "HeroSFX", clips);
  ExpectListsNamed<EnvironmentSFX>(sfx->environmentSFXsoundList, "EnvironmentSFX", clips);
  ExpectListsNamed<RovedSFX>(sfx->rovedSFXsoundList, "RovedSFX", clips);
  ExpectListsNamed<BlueHandSFX>(sfx->blueHandSFXsoundList, "BlueHandSFX", clips);
  ExpectListsNamed<VezuvizaSFX>(sfx->vezuvizaSFXsoundList, "VezuvizaSFX", clips);
  ExpectListsNamed<DeRuruzuSFX>(sfx->deRuruzuSFXsoundList, "DeRuruzuSFX", clips);
  ExpectListsNamed<MiscBeesSFX>(sfx->miscBeesSFXsoundList, "MiscBeesSFX", clips);
  ExpectListsNamed<BeehivePropsSFX>(sfx->beehivePropsSFXsoundList, "BeehivePropsSFX", clips);
  ExpectListsNamed<BeehiveHiveMiniSFX>(sfx->beehiveHiveMiniSFXsoundList, "BeehiveHiveMiniSFX", clips);
  ExpectListsNamed<BeehiveBricksSFX>(sfx->beehiveBricksSFXsoundList, "BeehiveBricksSFX", clips);
  ExpectListsNamed<BeehiveHiveCellSFX>(sfx->beehiveHiveCellSFXsoundList, "BeehiveHiveCellSFX", clips);
  ExpectListsNamed<BeehiveConveyorJarSFX>(sfx->beehiveConveyorJarSFXsoundList, "BeehiveConveyorJarSFX", clips);
  ExpectListsNamed<PuzzleActionsSFX>(sfx->puzzleActionsSFXsoundList, "PuzzleActionsSFX", clips);
  ExpectListsNamed<MechSFX>(sfx->mechSFXsoundList, "MechSFX", clips);
  ExpectListsNamed<MiscSFX>(sfx->miscSFXsoundList, "MiscSFX", clips);
  ExpectListsNamed<UI_SFX>(sfx->uiSFXsoundList, "UI_SFX", clips);
  // The total of all the enumerations. A new sound value changes it, so this number has to be
  // updated together with the lists and recipes.
  EXPECT_EQ(clips.size(), 77u);

  const auto recipes = RecipeNames();
  // The clip must be listed by the generator too; a clip that exists without a recipe could not be
  // rendered again.
  for (const std::string& c : clips) EXPECT_NE(std::find(recipes.begin(), recipes.end(), c), recipes.end()) << c;
  EXPECT_EQ(sfx->CheckSoundLists(), std::vector<std::string>{});
  // The capture began before the load, so this covers both loading and checking the lists.
  EXPECT_EQ(log.CountOf(eng::LogLevel::Warning) + log.CountOf(eng::LogLevel::Error), 0u);
}

TEST_F(ShippedListsTest, TheSystemsBundleCarriesTheManagerWithTheShippedLists) {
  eng::JsonDoc doc;
  std::string error;
  ASSERT_TRUE(doc.Parse(ReadContent("templates/Systems.json"), error)) << error;
  eng::JsonView children = doc.Root().Get("children");
  std::string file;
  // Only direct children of the bundle's root are searched, so moving GameManager deeper would
  // leave file empty and fail the comparison at the end.
  for (std::size_t i = 0; i < children.Size(); ++i) {
    std::string name;
    children.At(i).Get("name").GetString(name);
    if (name != "GameManager") continue;
    eng::JsonView behaviours = children.At(i).Get("behaviours");
    for (std::size_t b = 0; b < behaviours.Size(); ++b) {
      std::string type;
      behaviours.At(b).Get("type").GetString(type);
      // The template is read as plain JSON without creating objects, so this proves the stored
      // setting and not the loading, which the test above covers.
      if (type == "SFXManager") behaviours.At(b).Get("soundListsFile").GetString(file);
    }
  }
  EXPECT_EQ(file, "sounds/sfx_sound_lists.json");
}

}  // namespace
}  // namespace sfxtest
