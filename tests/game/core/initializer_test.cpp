/*
 * Checks when the shared Systems object exists, by loading small scenes into a world whose scene
 * listener was set up first. After a load, an active marker in some loaded scene creates the
 * object or keeps the present one, and a load that leaves no such marker destroys it. The object
 * lives in the persistent scene, so single loads do not remove it by themselves. Most tests use a
 * small test bundle, and the last one uses the shipped content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/flow/initializer.h"
#include "core_test_types.h"

using beehive::Initializer;
using namespace core_test;

namespace {

constexpr const char* kWithMarker = R"({"objects": [{"name": "Marker",
    "behaviours": [{"type": "InitializeSystemsInThisScene"}]}]})";
constexpr const char* kInactiveMarker = R"({"objects": [{"name": "Marker", "active": false,
    "behaviours": [{"type": "InitializeSystemsInThisScene"}]}]})";
constexpr const char* kPlain = R"({"objects": [{"name": "Plain"}]})";

class BundleTest : public ::testing::Test {
 protected:
  // The listener goes in before any test loads a scene, because the bundle is created in answer to
  // a load.
  BundleTest() : world(MakeContent()) { Initializer::SetupSceneListener(world); }

  // Static because it runs while the world member is still being constructed.
  static std::shared_ptr<eng::Content> MakeContent() {
    auto c = std::make_shared<eng::Content>();
    c->InitForTests(BEEHIVE_TEST_DATA "/persistence/bundle_content");
    return c;
  }
  // A failed ASSERT here leaves only this helper, so the calling test carries on after it.
  void Load(const char* name, const char* text, eng::LoadSceneMode mode = eng::LoadSceneMode::Single) {
    ASSERT_NE(world.LoadSceneFromText(name, text, mode), nullptr) << name;
  }

  eng::World world;
};

TEST_F(BundleTest, CreatedKeptAndDestroyedAcrossSingleLoads) {
  EXPECT_EQ(Initializer::SystemsInstance(), nullptr);
  Load("Plain", kPlain);
  EXPECT_EQ(Initializer::SystemsInstance(), nullptr);

  Load("Level1", kWithMarker);
  eng::Object* first = Initializer::SystemsInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->scene(), world.persistentScene());
  ASSERT_NE(BundleManager::instance(), nullptr);
  // A value other than the default tells a kept bundle from a rebuilt one, which would read 0.
  BundleManager::instance()->counter = 5;

  Load("Level2", kWithMarker);
  EXPECT_EQ(Initializer::SystemsInstance(), first);
  EXPECT_EQ(BundleManager::instance()->counter, 5);  // state kept across levels

  // The single load drops Level2 and its marker. The bundle must be gone as soon as the load
  // returns, with no step in between.
  Load("Menu", kPlain);
  EXPECT_EQ(Initializer::SystemsInstance(), nullptr);
  EXPECT_EQ(BundleManager::instance(), nullptr);
  EXPECT_EQ(world.FindObject("Systems"), nullptr);

  Load("Level3", kWithMarker);
  ASSERT_NE(Initializer::SystemsInstance(), nullptr);
  ASSERT_NE(BundleManager::instance(), nullptr);
  EXPECT_EQ(BundleManager::instance()->counter, 0);  // a fresh bundle starts from its defaults
}

TEST_F(BundleTest, AdditiveLoadsKeepItWhileSomeSceneHoldsAnActiveMarker) {
  Load("Base", kPlain);
  Load("Extra", kWithMarker, eng::LoadSceneMode::Additive);
  eng::Object* systems = Initializer::SystemsInstance();
  ASSERT_NE(systems, nullptr);
  // Stream has no marker, but Extra is still loaded and has one, so the same object stays.
  Load("Stream", kPlain, eng::LoadSceneMode::Additive);
  EXPECT_EQ(Initializer::SystemsInstance(), systems);

  // Unloading the marker scene alone sends no load notification; the next load decides.
  ASSERT_TRUE(world.UnloadScene("Extra"));
  Load("Stream2", kPlain, eng::LoadSceneMode::Additive);
  EXPECT_EQ(Initializer::SystemsInstance(), nullptr);
}

TEST_F(BundleTest, InactiveMarkerDoesNotAsk) {
  Load("Dim", kInactiveMarker);
  EXPECT_EQ(Initializer::SystemsInstance(), nullptr);
}

TEST_F(BundleTest, GetComponentInSystemsFindsBehaviourOnInactiveChild) {
  Load("Level", kWithMarker);
  // Capturing starts after the load, so only warnings from the lookup count.
  eng::log::Capture log;
  BundleProbe* probe = Initializer::GetComponentInSystems<BundleProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->value, 7);
  EXPECT_FALSE(probe->object().activeInHierarchy());
  EXPECT_EQ(log.CountOf(eng::LogLevel::Warning), 0u);
}

// Two different misses are told apart by their warnings: no bundle at all, and a bundle without
// the requested type. Both return null.
TEST_F(BundleTest, GetComponentInSystemsWarnsWhenMissing) {
  {
    eng::log::Capture log;
    EXPECT_EQ(Initializer::GetComponentInSystems<BundleProbe>(), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "SystemsInstance is not initialized."));
  }
  Load("Level", kWithMarker);
  eng::log::Capture log;
  EXPECT_EQ(Initializer::GetComponentInSystems<NotInBundle>(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Component of type NotInBundle not found in Systems prefab."));
}

TEST(BundleShippedTemplate, ContentSystemsTemplateInstantiates) {
  auto content = std::make_shared<eng::Content>();
  std::vector<std::string> errors;
  ASSERT_TRUE(content->Load(BEEHIVE_CONTENT_DIR, errors));
  eng::World world(content);
  // Capturing starts before the load so that messages written while the template is read are held.
  eng::log::Capture log;
  Initializer::SetupSceneListener(world);
  ASSERT_NE(world.LoadSceneFromText("Level", kWithMarker, eng::LoadSceneMode::Single), nullptr);
  ASSERT_NE(Initializer::SystemsInstance(), nullptr);
  EXPECT_EQ(Initializer::SystemsInstance()->name, "Systems");
  EXPECT_EQ(Initializer::SystemsInstance()->scene(), world.persistentScene());
  EXPECT_FALSE(log.Contains("Systems.json"));  // the template itself reads
}

}  // namespace
