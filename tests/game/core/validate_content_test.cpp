// --validate on the shipped content and on copies of it with one fault each: content that cannot run
// (a missing bundle, a hero without its body) and every kind of content file is reported, naming the
// file and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/validate.h"
#include "support/files.h"
#include "support/world_harness.h"

namespace {

namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;

// Pairs one edit of a content folder with the start of the line that eng::ValidateContent must
// then return. The parameterised test copies the content to a temporary folder, applies the case's
// edit there and searches the returned lines by prefix. The copy has to come before the edit,
// because most edits read, rewrite or remove a file that is already in the folder. The shipped
// folder itself is only read, and a separate test requires that validating it returns no lines at
// all.
std::string All(const std::vector<std::string>& errors) {
  std::string s;
  for (const auto& e : errors) s += "  " + e + "\n";
  return s;
}

// The shipped content without its fonts, in a fresh folder.
void CopyContent(const fs::path& to) {
  // Only a top-level entry called fonts is left out. Folders are copied recursively under their
  // own names, so the relative paths in the cases below fit the copy as well as the original.
  for (const auto& e : fs::directory_iterator(beehive_test::ShippedContentDir())) {
    if (e.path().filename() == "fonts") continue;
    fs::copy(e.path(), to / e.path().filename(), fs::copy_options::recursive);
  }
}

// The first occurrence of `from` in the file becomes `to`.
std::function<void(const fs::path&)> Replace(std::string file, std::string from, std::string to) {
  // The strings are captured by value because the returned function is stored in a test parameter
  // and runs long after this call has ended.
  return [=](const fs::path& dir) {
    std::string text = beehive_test::ReadFile(dir / file);
    auto at = text.find(from);
    // Text that is no longer in the file fails the test here instead of leaving the copy undamaged
    // without notice. The assert returns from this lambda only, so the test body still goes on to
    // validate the folder.
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    // Later occurrences stay as they are, so the order of entries in the file decides which one is
    // damaged. The indices in the expected messages, such as tracks[0] or bones[1], depend on that
    // order.
    text.replace(at, from.size(), to);
    beehive_test::WriteFile(dir / file, text);
  };
}

std::function<void(const fs::path&)> Overwrite(std::string file, std::string text) {
  return [=](const fs::path& dir) { beehive_test::WriteFile(dir / file, text); };
}

std::function<void(const fs::path&)> Remove(std::string file) {
  // fs::remove returns false when there was nothing to remove, so a mistyped path fails the test.
  return [=](const fs::path& dir) { ASSERT_TRUE(fs::remove(dir / file)) << file; };
}

// Every behaviour entry of the type goes from the file, at any depth.
std::function<void(const fs::path&)> DropBehaviour(std::string file, std::string type) {
  return [=](const fs::path& dir) {
    // The last two arguments make a syntax error throw and let the parser skip comments. The
    // ordered type keeps the keys in file order when the document is written back.
    ordered_json doc = ordered_json::parse(beehive_test::ReadFile(dir / file), nullptr, true, true);
    int dropped = 0;
    // A std::function captured by reference can call itself, which a lambda held in an auto
    // variable could not do here.
    std::function<void(ordered_json&)> walk = [&](ordered_json& j) {
      if (j.is_object()) {
        if (j.contains("behaviours") && j["behaviours"].is_array()) {
          // The entries to keep go into a new array that replaces the old one after the loop, so
          // nothing is erased from an array while it is being iterated.
          ordered_json kept = ordered_json::array();
          for (auto& b : j["behaviours"])
            if (b.value("type", "") == type) ++dropped;
            else kept.push_back(b);
          j["behaviours"] = kept;
        }
        // The descent comes after the filtering and covers every value of the object, so nested
        // objects with behaviours of their own are reached too.
        for (auto& [k, v] : j.items()) walk(v);
      } else if (j.is_array()) {
        for (auto& v : j) walk(v);
      }
    };
    walk(doc);
    // At least one entry must have gone, otherwise the case would validate content without its
    // fault.
    ASSERT_GT(dropped, 0) << file << " has no " << type;
    // The file is written with an indent of one space and without any comments it had, since the
    // parser dropped them.
    beehive_test::WriteFile(dir / file, doc.dump(1));
  };
}

struct BrokenContent {
  const char* name;
  // Gets the root of the copied folder and changes files below it.
  std::function<void(const fs::path&)> damage;
  std::string message;  // how one of the reported lines starts
};

class ValidateBrokenContent : public ::testing::TestWithParam<BrokenContent> {};

TEST_P(ValidateBrokenContent, NamesTheFileAndTheField) {
  beehive_test::TempDir dir;
  CopyContent(dir.path());
  GetParam().damage(dir.path());
  const std::vector<std::string> errors = eng::ValidateContent(dir.path().string());
  const std::string& wanted = GetParam().message;
  // rfind with position 0 can match only at the start, so this is a prefix test. It lets
  // "input/PlayerInput.json: not valid JSON: " match whatever detail follows. One matching line is
  // enough, because a single fault may lead to further lines.
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.rfind(wanted, 0) == 0; }))
      << "wanted: " << wanted << "\ngot:\n"
      << All(errors);
}

// Each edit but the deliberate syntax errors leaves valid JSON behind. In
// RecipeFieldOfTheWrongKind, "peak": becomes "peak": "loud", "x": so the old value moves to a new
// key x and peak holds a string. Renaming a key, as with "stateZ", makes the expected field
// missing. The names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateBrokenContent,
    ::testing::Values(
        BrokenContent{"NoSystemsTemplate", Remove("templates/Systems.json"),
                      "templates/Systems.json: missing or unreadable: scenes/MainMenu.json asks for the Systems bundle "
                      "(InitializeSystemsInThisScene)"},
        BrokenContent{"SystemsWithoutGameManager", DropBehaviour("templates/Systems.json", "GameManager"),
                      "templates/Systems.json: no GameManager: the bundle must hold the game's managers"},
        BrokenContent{"GameManagerWithoutMusic", DropBehaviour("templates/Systems.json", "MusicManager"),
                      "templates/Systems.json: Systems/GameManager: GameManager: requires a MusicManager on its object"},
        BrokenContent{"HeroWithoutBody", DropBehaviour("templates/Hero.json", "Rigidbody2D"),
                      "templates/Hero.json: Hero: HeroStateManager: requires a Rigidbody2D on its object"},
        BrokenContent{"HeroWithoutCollider", DropBehaviour("templates/Hero.json", "CapsuleCollider2D"),
                      "templates/Hero.json: Hero: HeroStateManager: requires a Collider2D on its object"},
        BrokenContent{"ControllerWithoutStates", Replace("animation/jar.controller.json", "\"states\"", "\"stateZ\""),
                      "animation/jar.controller.json: states: expected a non-empty array"},
        BrokenContent{"SkeletonBoneWithoutParent",
                      Replace("animation/bee.skeleton.json", "\"parent\": \"root\"", "\"parent\": \"nobody\""),
                      "animation/bee.skeleton.json: bones[1].parent: unknown bone \"nobody\" (parents come first)"},
        BrokenContent{"TimelineTrackOfNoKind", Replace("timelines/intro.json", "\"type\": \"camera\"", "\"type\": \"zoom\""),
                      "timelines/intro.json: tracks[0].type: unknown track type \"zoom\""},
        BrokenContent{"InputActionOfNoType", Replace("input/PlayerInput.json", "\"type\": \"Button\"", "\"type\": \"Knob\""),
                      "input/PlayerInput.json: action 'Hero/TouchPress': field 'type' is 'Knob', expected Button, Value "
                      "or PassThrough"},
        BrokenContent{"InputActionsWithoutAMapTheGameUses",
                      Replace("input/PlayerInput.json", "\"name\": \"Companion\"", "\"name\": \"Bee\""),
                      "input/PlayerInput.json: Cannot find action map 'Companion' in asset 'PlayerInput'"},
        BrokenContent{"NoInputActions", Remove("input/PlayerInput.json"), "input/PlayerInput.json: cannot be read"},
        BrokenContent{"InputActionsNotAnObject", Overwrite("input/PlayerInput.json", "[]"),
                      "input/PlayerInput.json: the root must be an object"},
        BrokenContent{"InputActionsNotJson", Overwrite("input/PlayerInput.json", "{\"maps\": ["),
                      "input/PlayerInput.json: not valid JSON: "},
        BrokenContent{"ControllerNotJson", Overwrite("animation/gear.controller.json", "{"),
                      "animation/gear.controller.json: not valid JSON: "},
        BrokenContent{"SoundListNamesNoClip",
                      Replace("sounds/sfx_sound_lists.json", "\"GeneralSFX_PrimaryClick\"", "\"GeneralSFX_Nothing\""),
                      "sounds/sfx_sound_lists.json: generalSFXsoundList[0]: clip 'GeneralSFX_Nothing' not found"},
        BrokenContent{"SoundListOfNoCategory",
                      Replace("sounds/sfx_sound_lists.json", "\"generalSFXsoundList\"", "\"generalSFXsoundLists\""),
                      "sounds/sfx_sound_lists.json: SFXManager.generalSFXsoundLists: unknown field"},
        BrokenContent{"RecipeSoundNamedTwice",
                      Replace("audio/recipes.json", "\"name\": \"GeneralSFX_SecondaryClick\"",
                              "\"name\": \"GeneralSFX_PrimaryClick\""),
                      "audio/recipes.json: sound 'GeneralSFX_PrimaryClick': named twice"},
        BrokenContent{"RecipeFieldOfTheWrongKind", Replace("audio/recipes.json", "\"peak\": ", "\"peak\": \"loud\", \"x\": "),
                      "audio/recipes.json: sound 'GeneralSFX_PrimaryClick': field 'peak' has the wrong type"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValidateShippedContent, IsClean) {
  const std::vector<std::string> errors = eng::ValidateContent(beehive_test::ShippedContentDir());
  EXPECT_TRUE(errors.empty()) << All(errors);
}

}  // namespace
