// The asset format, map and action lookups, enabling, and faults in asset files.
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/core/content.h"
#include "engine/core/json.h"

#include "engine/log/log.h"
#include "support/action_log.h"

namespace eng::testing {
namespace {

using AssetTest = InputTest;

TEST_F(AssetTest, HoldsTheMapsActionsAndFlagsInOrder) {
  std::vector<std::string> maps;
  for (auto& m : asset->maps()) maps.push_back(m->name());
  EXPECT_EQ(maps, (std::vector<std::string>{"Hero", "Companion", "Interactives", "UI Controls", "InputCheck"}));
  auto& check = asset->FindActionMap("InputCheck").actions();
  // An ASSERT, since the lines below index both actions and must not run on a shorter list.
  ASSERT_EQ(check.size(), 2u);
  EXPECT_EQ(check[0]->name(), "InputCheckTouchPress");
  EXPECT_EQ(check[0]->type(), InputActionType::Button);
  EXPECT_FALSE(check[0]->initialStateCheck);
  EXPECT_EQ(check[1]->type(), InputActionType::Value);
  EXPECT_TRUE(check[1]->initialStateCheck);
  InputAction& drag = Action("Interactives/InteractivesDragAndMove");
  EXPECT_EQ(drag.expectedControlType, "");
  EXPECT_EQ(drag.bindings.size(), 4u);
  EXPECT_EQ(Action("UI Controls/Point").type(), InputActionType::PassThrough);
  EXPECT_TRUE(asset->controlSchemes.empty());
}

// The throwing lookups also log an error with the missing name, so a fault can be traced even
// where the exception is caught.
TEST_F(AssetTest, ThrowingLookupNamesTheMissingMap) {
  log::Capture cap;
  EXPECT_THROW(asset->FindActionMap("Vehicle"), std::out_of_range);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "Vehicle"));
  // The Hero map exists, so the exception here comes from FindAction, not from the map lookup.
  EXPECT_THROW(asset->FindActionMap("Hero").FindAction("Fly"), std::out_of_range);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "'Fly'"));
}

TEST_F(AssetTest, QuietLookupReturnsNone) {
  log::Capture cap;
  EXPECT_EQ(asset->TryFindActionMap("Vehicle"), nullptr);
  EXPECT_EQ(asset->FindActionMap("Hero").TryFindAction("Fly"), nullptr);
  EXPECT_NE(asset->TryFindActionMap("UI Controls"), nullptr);
  // Captures receive lines of every level, so this rules out warnings and traces as well as
  // errors.
  EXPECT_EQ(cap.Lines().size(), 0u);
}

TEST_F(AssetTest, TwoAssetsFromOneTextAreIndependent) {
  auto other = InputActionAsset::Load(BEEHIVE_TEST_DATA "/input/player_input.json");
  ASSERT_NE(other, nullptr);
  // Only the second asset's map is switched on. The fixture's own asset has the same map and
  // action names but stays off, so the touch below must not reach its watched action.
  other->FindActionMap("Hero").Enable();
  EXPECT_TRUE(other->FindActionMap("Hero").enabled());
  EXPECT_FALSE(asset->FindActionMap("Hero").enabled());
  log.Watch(Action("Hero/TouchPress"), false);
  input->TouchDown(1, {5, 5});
  Frame();
  EXPECT_EQ(log.Take(), "");
}

TEST_F(AssetTest, EnableAndDisablePerMapAndPerAction) {
  InputActionMap& hero = asset->FindActionMap("Hero");
  InputAction& press = Action("Hero/TouchPress");
  log.Watch(press, false);
  // Enabling a map enables its actions; one of them can then be switched off alone, and the map
  // counts as enabled while another is still on.
  hero.Enable();
  EXPECT_TRUE(press.enabled());
  press.Disable();
  EXPECT_TRUE(hero.enabled());  // position is still on
  input->TouchDown(1, {5, 5});
  Frame();
  EXPECT_EQ(log.Take(), "");
  // Touch 1 is lifted before the action is enabled, so the press heard next belongs to touch 2.
  input->TouchUp(1, {5, 5});
  press.Enable();
  input->TouchDown(2, {5, 5});
  Frame();
  EXPECT_EQ(log.Take(), "TouchPress:started TouchPress:performed");
  // The cancel is delivered within Disable itself: the log is read without another Frame.
  hero.Disable();  // disabling mid-press cancels it
  EXPECT_EQ(log.Take(), "TouchPress:canceled");
  EXPECT_FALSE(hero.enabled());
  // The press has already ended with the cancel, so lifting the touch now adds nothing.
  input->TouchUp(2, {5, 5});
  Frame();
  EXPECT_EQ(log.Take(), "");
}

// A file in the test input folder and a text its error must contain: the quoted field name, or the
// file name where there is no file to hold a field.
struct BrokenCase {
  const char* file;
  const char* field;
};
class BrokenAsset : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAsset, LogsFileAndFieldAndYieldsNothing) {
  log::Capture cap;
  std::string path = std::string(BEEHIVE_TEST_DATA "/input/") + GetParam().file;
  EXPECT_EQ(InputActionAsset::Load(path), nullptr);
  // Exactly one error for each broken file; a second message about the same fault would fail here.
  ASSERT_EQ(cap.CountOf(LogLevel::Error), 1u);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, path));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, GetParam().field));
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenAsset,
                         ::testing::Values(BrokenCase{"broken_type.json", "'type'"},
                                           BrokenCase{"missing_path.json", "'path'"},
                                           BrokenCase{"no_such_file.json", "no_such_file.json"}));

TEST(AssetText, BadJsonAndUnknownBindingPaths) {
  log::Capture cap;
  // The text breaks off inside the array. The second argument is the name that stands in for a
  // file path at the start of messages.
  EXPECT_EQ(InputActionAsset::FromJson("{ \"maps\": [", "inline"), nullptr);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "inline: not valid JSON"));
  World world;
  world.AddSystem<InputSystem>();
  // An unknown device in a path is not a fault of the format: the asset loads, the path is named
  // in a warning, and the action ends up with no controls.
  auto a = InputActionAsset::FromJson(
      R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Button","bindings":[{"path":"<Joystick>/trigger"}]}]}]})",
      "inline");
  ASSERT_NE(a, nullptr);
  a->Enable();
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "<Joystick>/trigger"));
  EXPECT_TRUE(a->FindActionMap("M").FindAction("A").controls().empty());
}

}  // namespace
}  // namespace eng::testing

// Every document of the public JSON test corpus, read as an action asset: nothing crashes, and each
// refusal is one message naming the file.
TEST(ActionAssetCorpus, EveryCorpusFileIsReadOrRefusedWithAMessage) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(BEEHIVE_TEST_DATA) / "json-test-suite/test_parsing";
  ASSERT_TRUE(fs::exists(dir));
  int files = 0, refused = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string text;
    ASSERT_TRUE(eng::ReadTextFile(e.path().string(), text));
    const std::string name = e.path().filename().string();
    std::vector<std::string> errors;
    auto asset = eng::InputActionAsset::FromJson(text, name, errors);
    ++files;
    if (!asset) {
      ++refused;
      ASSERT_FALSE(errors.empty()) << name;
      // Searching backwards from position 0 can only match at the very start, so this tests that
      // the message begins with the file name.
      EXPECT_EQ(errors.front().rfind(name + ": ", 0), 0u) << errors.front();
    } else {
      EXPECT_TRUE(errors.empty()) << name;
      asset->Enable();
      asset->Disable();
    }
  }
  // Guards against an empty or cut-down folder, with which the loop would pass having checked
  // little.
  EXPECT_GT(files, 300);
  // Stricter than a parse test: corpus files that are valid JSON must be refused too, since none
  // has the shape of an asset.
  EXPECT_EQ(refused, files) << "no corpus document is an action asset";
}

TEST(ActionAssetContent, AMissingOrBrokenFileIsNamedWithItsField) {
  auto content = std::make_shared<eng::Content>();
  content->InitForTests(BEEHIVE_TEST_DATA "/input");
  std::vector<std::string> errors;
  EXPECT_EQ(eng::InputActionAsset::FromContent(*content, "input/Nowhere.json", errors), nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{"input/Nowhere.json: cannot be read"}));
  // Cleared so that the next comparison sees the second call's message alone.
  errors.clear();
  // The text is well-formed JSON but gives maps as an object, so the refusal comes from the check
  // of the asset's shape and names the field, not from the parser.
  content->PutDocument(content->PathOf("input/NoMaps.json"), R"({"name": "X", "maps": {}})");
  EXPECT_EQ(eng::InputActionAsset::FromContent(*content, "input/NoMaps.json", errors), nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{"input/NoMaps.json: asset: field 'maps' must be an array"}));
}
