// The content validator on a folder of deliberately broken files: every fault is reported once,
// naming the file, the object, and (for field faults) the behaviour and field.
#include <algorithm>

#include "engine/core/validate.h"
#include "fixture.h"

namespace {
// Matches part of an error, so a test can give just the portion it cares about.
bool Reported(const Strings& errors, const std::string& text) {
  return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
}
// Joins the errors one per line for the failure message, so a failed check shows what was reported
// instead.
std::string All(const Strings& errors) {
  std::string s;
  for (auto& e : errors) s += e + "\n";
  return s;
}
}  // namespace

TEST(Validate, BrokenContentNamesFileObjectAndField) {
  Strings errors = eng::ValidateContent(CoreData("broken"));
  const std::string all = All(errors);
  EXPECT_TRUE(Reported(errors, "scenes/Broken.json: UnknownBehaviour: unknown behaviour \"NoSuchBehaviour\"")) << all;
  EXPECT_TRUE(Reported(errors, "scenes/Broken.json: UnknownField: TestRecorder.colour: unknown field")) << all;
  EXPECT_TRUE(Reported(errors, "scenes/Broken.json: WrongType: TestRecorder.number: expected int, got \"seven\"")) << all;
  // A nested object is named by its path from the parent, here Holder/Dangling.
  EXPECT_TRUE(Reported(errors, "scenes/Broken.json: Holder/Dangling: TestRecorder.target: dangling reference "
                               "\"Nowhere/ToBeFound\""))
      << all;
  EXPECT_TRUE(Reported(errors, "scenes/Broken.json: BadTag: unknown tag \"NoSuchTag\"")) << all;
  EXPECT_TRUE(Reported(errors, "scenes/Broken.json: BadLayer: unknown layer \"NoSuchLayer\"")) << all;
  EXPECT_TRUE(Reported(errors, "scenes/Broken.json: template \"NoSuchTemplate\" cannot be read")) << all;
  // A fraction is refused for an int field, not cut down to 1. Template files are checked in their
  // own right, under their own path.
  EXPECT_TRUE(Reported(errors, "templates/BadTemplate.json: BadTemplate: TestRecorder.number: expected int, got 1.5")) << all;
  EXPECT_TRUE(Reported(errors, "templates/BadTemplate.json: BadTemplate: TestRecorder.peer: dangling reference \"Nobody\""))
      << all;
  EXPECT_TRUE(Reported(errors, "project.json: scenes: no file for scene \"Missing\"")) << all;
  // The rule comes from NeedsRecorder::DeclareRequires.
  EXPECT_TRUE(Reported(errors, "scenes/Broken.json: Alone: NeedsRecorder: requires a TestRecorder on its object")) << all;
  // The leading colon and space match the place where an object's name follows the file name, so
  // the word elsewhere in a message does not count.
  EXPECT_FALSE(Reported(errors, ": Fine")) << all;  // the good objects are not blamed
  EXPECT_FALSE(Reported(errors, ": Served")) << all;
  // The eleven texts expected above belong to eleven different errors, so this total leaves no
  // room for a duplicate or an extra report.
  EXPECT_EQ(errors.size(), 11u) << all;             // each fault once
}

TEST(Validate, TheTestContentIsClean) {
  Strings errors = eng::ValidateContent(CoreData("content"));
  EXPECT_TRUE(errors.empty()) << All(errors);
  errors = eng::ValidateContent(CoreData("headless"));
  EXPECT_TRUE(errors.empty()) << All(errors);
}

TEST(Validate, AMissingProjectFileIsReported) {
  Strings errors = eng::ValidateContent(CoreData("no-such-folder"));
  // Without a project file nothing further is reported, so there is exactly one error. ASSERT
  // stops the test if the count differs.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Reported(errors, "project.json: cannot be read"));
}
