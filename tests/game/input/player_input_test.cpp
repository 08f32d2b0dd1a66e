// The "PlayerInput" action asset and its wrapper: maps, actions, bindings, failures, independence.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/input/input_system.h"
#include "game/input/input_reader_so.h"
#include "game/input/player_input.h"
#include "game/input/input_manager.h"
#include "support/shipped_content.h"
#include "support/world_harness.h"

namespace inputtest {
namespace {

using beehive::PlayerInput;

// Serves twice: as the expected table below and as the record built from the loaded asset, so both
// sides compare field by field. An empty control means the action declares no expected control
// type.
struct ActionRow {
  std::string map, action, type, control;
  bool initialCheck;
  std::vector<std::string> bindings;
};

// Values other than Button and Value come out as "PassThrough", so an enumerator added later would
// be reported under that name until it gets its own case.
const char* TypeName(eng::InputActionType t) {
  switch (t) {
    case eng::InputActionType::Button: return "Button";
    case eng::InputActionType::Value: return "Value";
    default: return "PassThrough";
  }
}

// Both lists are copied into kAsset while it is initialised, so they have to stay above it:
// globals of one source file are constructed from top to bottom.
const std::vector<std::string> kPos{"<Touchscreen>/primaryTouch/position", "<Pointer>/position"};
const std::vector<std::string> kPress{"<Touchscreen>/Press", "<Pointer>/press"};

// Row order is part of the expectation, because the first test compares by index. The number of
// rows is also the expected size of AllActions(), so an action added to the asset needs a row
// here.
const std::vector<ActionRow> kAsset{
    {"Hero", "TouchPosition", "Value", "Vector2", true, kPos},
    {"Hero", "TouchPress", "Button", "Button", false, kPress},
    {"Companion", "CompanionTouchPosition", "Value", "Vector2", true, kPos},
    {"Companion", "CompanionTouchPress", "Button", "Button", false, kPress},
    {"Interactives", "InteractivesTouchPosition", "Value", "Vector2", true, kPos},
    {"Interactives", "InteractivesTouchPress", "Button", "Button", false, kPress},
    {"Interactives", "InteractivesDragAndMove", "Value", "", true,
     {"<Mouse>/leftButton", "<Touchscreen>/primaryTouch/press", "<Mouse>/delta", "<Touchscreen>/primaryTouch/delta"}},
    {"UI Controls", "Cancel", "PassThrough", "Button", false, {"*/{Cancel}"}},
    {"UI Controls", "Submit", "PassThrough", "Button", false, {"*/{Submit}", "<Gamepad>/buttonSouth"}},
    {"UI Controls", "Point", "PassThrough", "Vector2", false, {"<Mouse>/position", "<Touchscreen>/touch*/position"}},
    {"UI Controls", "Left Click", "PassThrough", "Button", false, {"<Mouse>/leftButton", "<Touchscreen>/touch*/press"}},
    {"InputCheck", "InputCheckTouchPress", "Button", "Button", false, kPress},
    {"InputCheck", "InputCheckTouchPosition", "Value", "Vector2", true, kPos},
};

TEST(PlayerInputAsset, HoldsEveryMapActionAndBindingInOrder) {
  PlayerInput in(beehive_test::ShippedContent());
  EXPECT_EQ(in.asset->name, "PlayerInput");
  EXPECT_TRUE(in.controlSchemes().empty());
  std::vector<std::string> maps;
  for (auto& m : in.asset->maps()) maps.push_back(m->name());
  EXPECT_EQ(maps, (std::vector<std::string>{"Hero", "Companion", "Interactives", "UI Controls", "InputCheck"}));
  std::vector<ActionRow> actual;
  std::vector<std::string> ids;
  // Walks maps, then actions, then bindings, flattening them into rows in asset order. Ids of all
  // three kinds go into one list, so a clash between, say, a map and a binding is found as well.
  for (auto& m : in.asset->maps()) {
    ids.push_back(m->id);
    for (auto& a : m->actions()) {
      ActionRow r{m->name(), a->name(), TypeName(a->type()), a->expectedControlType, a->initialStateCheck, {}};
      for (auto& b : a->bindings) {
        r.bindings.push_back(b.path);
        ids.push_back(b.id);
        EXPECT_TRUE(b.name.empty() && b.groups.empty()) << a->name();
      }
      ids.push_back(a->id);
      actual.push_back(r);
    }
  }
  // Has to be fatal: the loop below indexes actual with positions taken from kAsset and would read
  // past the end of a shorter list.
  ASSERT_EQ(actual.size(), kAsset.size());
  for (std::size_t i = 0; i < kAsset.size(); ++i) {
    SCOPED_TRACE(kAsset[i].map + "/" + kAsset[i].action);
    EXPECT_EQ(actual[i].map, kAsset[i].map);
    EXPECT_EQ(actual[i].action, kAsset[i].action);
    EXPECT_EQ(actual[i].type, kAsset[i].type);
    EXPECT_EQ(actual[i].control, kAsset[i].control);
    EXPECT_EQ(actual[i].initialCheck, kAsset[i].initialCheck);
    EXPECT_EQ(actual[i].bindings, kAsset[i].bindings);
  }
  // Sorting puts equal ids next to each other, so adjacent_find reaching the end means there is no
  // duplicate.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "identifiers are unique";
  // A single missing id would still count as unique, so empty strings are looked for separately.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), std::string()), 0);
}

// Compares addresses, not contents: an accessor must hand out the very object the asset holds, or
// enabling and subscribing through it would act on something else.
TEST(PlayerInputAsset, AccessorsReachTheActionsOfTheirMaps) {
  PlayerInput in(beehive_test::ShippedContent());
  EXPECT_EQ(&in.Hero().TouchPosition(), in.asset->FindAction("Hero/TouchPosition"));
  EXPECT_EQ(&in.Hero().TouchPress(), in.asset->FindAction("Hero/TouchPress"));
  // Binding to a map reference checks that the result of Hero() converts to the same map that
  // Get() returns.
  eng::InputActionMap& heroMap = in.Hero();
  EXPECT_EQ(&heroMap, &in.Hero().Get());
  EXPECT_EQ(&in.Companion().CompanionTouchPress(), in.asset->FindAction("Companion/CompanionTouchPress"));
  EXPECT_EQ(&in.Interactives().InteractivesDragAndMove(), in.asset->FindAction("Interactives/InteractivesDragAndMove"));
  EXPECT_EQ(&in.InputCheck().InputCheckTouchPosition(), in.asset->FindAction("InputCheck/InputCheckTouchPosition"));
  EXPECT_EQ(&in.UIControls(), in.asset->TryFindActionMap("UI Controls"));
  EXPECT_EQ(in.AllActions().size(), kAsset.size());
  for (eng::InputAction* a : in.AllActions()) EXPECT_FALSE(a->enabled()) << "the wrapper enables nothing";
}

// Uses EXPECT because the ASSERT macros need a void function. If the read fails, the search for
// the text to damage is what stops the test.
std::string ShippedAssetText() {
  std::string text;
  EXPECT_TRUE(eng::ReadTextFile(std::string(BEEHIVE_CONTENT_DIR) + "/" + PlayerInput::kAssetFile, text));
  return text;
}

// One edit of the shipped text: from is replaced by to, and message is the start of the expected
// complaint.
struct BrokenCase {
  const char* name;
  std::string from, to;
  std::string message;  // what the failure says, after the file name
};

class BrokenAsset : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAsset, ConstructionFailsLoudly) {
  std::string text = ShippedAssetText();
  const auto& c = GetParam();
  // Finds the first occurrence only, and the expected messages depend on that. For WrongType the
  // first "Button" type belongs to Hero/TouchPress, the action named in the message; for
  // UnreadableText the first "{" opens the document. Reordering the asset can therefore change
  // which action a case hits.
  auto at = text.find(c.from);
  // Guards against a case that no longer matches the shipped file, which would otherwise call
  // replace with npos.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, c.from.size(), c.to);
  eng::log::Capture capture;
  try {
    PlayerInput in(text, "input/Broken.json");
    // Reached only if the constructor returns normally, which means the damage went unnoticed.
    ADD_FAILURE() << "no failure";
  } catch (const std::exception& e) {
    // rfind with position 0 can match only at the start, so this is a prefix test: the message
    // must begin with the given file name and the fault, and may go on with more detail.
    EXPECT_EQ(std::string(e.what()).rfind("input/Broken.json: " + c.message, 0), 0u) << e.what();
  }
}

// The lambda makes each case name part of the test name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenAsset,
                         ::testing::Values(BrokenCase{"MissingMap", "\"name\": \"Companion\"", "\"name\": \"Bee\"",
                                                      "Cannot find action map 'Companion'"},
                                           BrokenCase{"MissingAction", "\"name\": \"Left Click\"", "\"name\": \"Click\"",
                                                      "Cannot find action 'Left Click'"},
                                           BrokenCase{"UnreadableText", "{", "[", "not valid JSON"},
                                           BrokenCase{"WrongType", "\"type\": \"Button\"", "\"type\": \"Knob\"",
                                                      "action 'Hero/TouchPress': field 'type' is 'Knob'"}),
                         [](const auto& info) { return std::string(info.param.name); });

class PlayerInputDevices : public ::testing::Test {
 protected:
  void SetUp() override { input = world.AddSystem<eng::InputSystem>(); }
  void Frame() { world.Step(1.0f / 60); }
  eng::World world;
  eng::InputSystem* input = nullptr;
};

// Both wrappers are built from the same content, so shared state would show up as b following a
// when a is enabled, disabled or disposed.
TEST_F(PlayerInputDevices, TwoWrappersAreIndependent) {
  PlayerInput a(beehive_test::ShippedContent()), b(beehive_test::ShippedContent());
  a.Hero().Get().Enable();
  EXPECT_TRUE(a.Hero().Get().enabled());
  EXPECT_FALSE(b.Hero().Get().enabled());
  a.Disable();
  EXPECT_FALSE(a.Hero().Get().enabled());
  a.Dispose();
  EXPECT_TRUE(a.IsDisposed());
  EXPECT_FALSE(b.IsDisposed());
}

TEST_F(PlayerInputDevices, WithAMouseOnlyEveryTouchActionStillWorks) {
  PlayerInput in(beehive_test::ShippedContent());
  in.Hero().Get().Enable();
  in.Interactives().Get().Enable();
  std::vector<std::string> seen;
  in.Hero().TouchPress().performed.Subscribe([&](const eng::CallbackContext&) { seen.push_back("press"); });
  auto& drag = in.Interactives().InteractivesDragAndMove();
  drag.started.Subscribe([&](const eng::CallbackContext&) { seen.push_back("drag started"); });
  drag.canceled.Subscribe([&](const eng::CallbackContext&) { seen.push_back("drag canceled"); });
  // Device events are fed first and read after a Frame, since the world step is what carries them
  // to the actions.
  input->MouseButton(1, true, {200, 100});
  Frame();
  EXPECT_EQ(in.Hero().TouchPosition().ReadValue<eng::Vec2>(), (eng::Vec2{200, 100}));
  input->MouseMove({260, 110});
  Frame();
  EXPECT_EQ(in.Interactives().InteractivesTouchPosition().ReadValue<eng::Vec2>(), (eng::Vec2{260, 110}));
  input->MouseButton(1, false, {260, 110});
  Frame();
  // A further idle frame after the release, so a late or repeated callback would still land in
  // seen.
  Frame();
  // The exact list also shows that moving with the button held raises neither a second press nor a
  // second start, although the drag action is bound to both button and delta.
  EXPECT_EQ(seen, (std::vector<std::string>{"press", "drag started", "drag canceled"}));
}

TEST_F(PlayerInputDevices, TheSettingsAssetSwitchesBetweenHeroAndCompanion) {
  PlayerInput in(beehive_test::ShippedContent());
  beehive::InputReaderSO so;
  // A plain pointer into the wrapper's asset. The wrapper is declared first and so outlives so.
  so.inputActions = in.asset.get();
  std::vector<int> changes;
  // Subscribed before Initialize so that the initial switch to Hero is recorded too.
  so.OnActionMapChanged.Subscribe([&](beehive::ActionMapType t) { changes.push_back(static_cast<int>(t)); });
  so.Initialize();
  EXPECT_EQ(so.ActiveActionMap(), &in.Hero().Get());
  EXPECT_TRUE(in.Hero().Get().enabled());
  so.SetActiveActionMap(beehive::ActionMapType::Companion);
  EXPECT_FALSE(in.Hero().Get().enabled());
  EXPECT_TRUE(in.Companion().Get().enabled());
  so.SetActiveActionMap(beehive::ActionMapType::Companion);  // already active: nothing
  // Three calls, two entries: 0 from Initialize, 1 from the first switch to Companion, and none
  // from the repeat.
  EXPECT_EQ(changes, (std::vector<int>{0, 1}));
  bool panel = false;
  so.OnPanelStateChanged.Subscribe([&](bool b) { panel = b; });
  so.ToggleUIPanel(true);
  EXPECT_TRUE(so.isPanelActive);
  EXPECT_TRUE(panel);
}

}  // namespace
}  // namespace inputtest

namespace inputtest {
namespace {

// A damaged action file costs the touch input, never the run: one message names the file and the fault.
TEST(PlayerInputFile, ABrokenFileIsReportedAndTheGameGoesOn) {
  beehive_test::TestWorld harness(beehive_test::kEverything, "", beehive_test::ShippedContentDir());
  // The damaged file must be in place before the scene loads, because the InputManager created
  // there reads it. With 3 where an array belongs, the fault sits in the first map, hence maps[0]
  // 'Hero' in the message.
  harness.Put(PlayerInput::kAssetFile, R"({"name": "PlayerInput", "maps": [{"name": "Hero", "actions": 3}]})");
  eng::log::Capture capture;
  ASSERT_NE(harness.LoadText("T", R"({"objects": [{"name": "InputManager", "behaviours": [{"type": "InputManager"}]}]})"),
            nullptr);
  harness.Frames(3);
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error,
                               "InputManager: input/PlayerInput.json: maps[0] 'Hero': field 'actions' must be an array"));
  // After the failed load the wrapper stays null while the manager itself lives on. A lookup then
  // gives null and logs its own error, which the last check finds.
  EXPECT_EQ(beehive::InputManager::playerInput, nullptr);
  EXPECT_EQ(beehive::InputManager::instance()->GetActionMap("Hero"), nullptr);
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "PlayerInput is not set in InputManager."));
}

}  // namespace
}  // namespace inputtest
