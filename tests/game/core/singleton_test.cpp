/*
 * Checks the singleton bases through small test types, each test in a world of its own. One kind
 * registers an instance in a static slot when its scene loads, and a later copy removes itself;
 * the other searches for an instance on first use, stores it, and creates one if the search finds
 * none. The ids in the scene texts show which copy won. Duplicates are checked after a world step.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "core_test_types.h"

using namespace core_test;

namespace {

constexpr const char* kTwoManagers = R"({"objects": [
  {"name": "First", "behaviours": [{"type": "SceneManagerA", "id": 1}]},
  {"name": "Second", "behaviours": [{"type": "SceneManagerA", "id": 2}]}
]})";

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; on failure the
// caller gets null back.
eng::Scene* Load(eng::World& w, const char* name, const std::string& text,
                 eng::LoadSceneMode mode = eng::LoadSceneMode::Single) {
  eng::Scene* s = w.LoadSceneFromText(name, text, mode);
  EXPECT_NE(s, nullptr) << name;
  return s;
}

TEST(SingletonBases, SecondInstanceDestroysItsOwnObjectAndFirstStays) {
  eng::World w;
  eng::log::Capture log;
  Load(w, "Two", kTwoManagers);
  w.Step(0.016f);
  ASSERT_NE(SceneManagerA::instance(), nullptr);
  EXPECT_EQ(SceneManagerA::instance()->id, 1);
  EXPECT_NE(w.FindObject("First"), nullptr);
  EXPECT_EQ(w.FindObject("Second"), nullptr);
  // Dropping a duplicate is normal and must be silent.
  EXPECT_EQ(log.CountOf(eng::LogLevel::Warning) + log.CountOf(eng::LogLevel::Error), 0u);
}

TEST(SingletonBases, ManagerOfUnloadedSceneCountsAsUnsetAndNextOneRegisters) {
  eng::World w;
  Load(w, "A", R"({"objects": [{"name": "M", "behaviours": [{"type": "SceneManagerA", "id": 1}]}]})");
  ASSERT_NE(SceneManagerA::instance(), nullptr);
  // The single load unloads scene A with its manager, so the slot must read as null and not as a
  // stale pointer. Otherwise the manager in B would count as a duplicate and id 2 would never
  // register.
  Load(w, "Empty", R"({"objects": []})");
  EXPECT_EQ(SceneManagerA::instance(), nullptr);
  Load(w, "B", R"({"objects": [{"name": "M", "behaviours": [{"type": "SceneManagerA", "id": 2}]}]})");
  ASSERT_NE(SceneManagerA::instance(), nullptr);
  EXPECT_EQ(SceneManagerA::instance()->id, 2);
}

// The keeper starts as a child, yet ends up in the persistent scene, out of reach of the second
// single load.
TEST(SingletonBases, PersistentSingletonSurvivesLoadsAndLaterCopiesGo) {
  eng::World w;
  Load(w, "A", R"({"objects": [{"name": "Root", "children": [
      {"name": "Keeper", "behaviours": [{"type": "KeptManager", "id": 1}]}]}]})");
  Load(w, "B", R"({"objects": [{"name": "Other", "children": [
      {"name": "Keeper", "behaviours": [{"type": "KeptManager", "id": 2}]}]}]})");
  w.Step(0.016f);
  ASSERT_NE(KeptManager::instance(), nullptr);
  EXPECT_EQ(KeptManager::instance()->id, 1);
  EXPECT_EQ(KeptManager::instance()->object().scene(), w.persistentScene());
  // The copy removed only its own object, not the scene root it hangs under.
  ASSERT_NE(w.FindObject("Other"), nullptr);
  EXPECT_EQ(w.FindObject("Other")->scene(), w.activeScene());
  // Other was loaded with one child, the copy, so zero children shows that it went.
  EXPECT_EQ(w.FindObject("Other")->children().size(), 0u);
}

TEST(SingletonBases, QuitClearsTheSlotBeforeTheObjectIsDestroyed) {
  // The record is static and outlives the world, so entries from an earlier run must go first.
  QuitWatcher::seen.clear();
  {
    eng::World w;
    Load(w, "Q", R"({"objects": [{"name": "W", "behaviours": [{"type": "QuitWatcher"}]}]})");
    ASSERT_NE(QuitWatcher::instance(), nullptr);
    w.Quit();
    EXPECT_EQ(QuitWatcher::instance(), nullptr);
    EXPECT_EQ(w.FindObject("W"), nullptr);
  }
  // Read after the world is destroyed, so one entry also shows that the destructor did not report
  // the same object again after Quit.
  ASSERT_EQ(QuitWatcher::seen.size(), 1u);
  EXPECT_TRUE(QuitWatcher::seen[0].slotClear);
  EXPECT_TRUE(QuitWatcher::seen[0].objectAlive);
}

TEST(GlobalSingleton, InstanceFindsTheOneInTheScene) {
  eng::World w;
  Load(w, "L", R"({"objects": [{"name": "L", "behaviours": [{"type": "Lookup", "id": 4}]}]})");
  ASSERT_NE(Lookup::Instance(), nullptr);
  EXPECT_EQ(Lookup::Instance()->id, 4);
  // Repeated reads give the same object.
  EXPECT_EQ(Lookup::Instance(), Lookup::Instance());
}

TEST(GlobalSingleton, MoreThanOneLogsTheErrorAndTakesTheFirst) {
  eng::World w;
  Load(w, "L", R"({"objects": [
      {"name": "L1", "behaviours": [{"type": "Lookup", "id": 1}]},
      {"name": "L2", "behaviours": [{"type": "Lookup", "id": 2}]}]})");
  // Capturing starts after the load, so the single error counted below comes from the lookup.
  eng::log::Capture log;
  ASSERT_NE(Lookup::Instance(), nullptr);
  EXPECT_EQ(Lookup::Instance()->id, 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "There is more than one Lookup in the scene."));
  EXPECT_EQ(log.CountOf(eng::LogLevel::Error), 1u);  // the second read uses the stored one
}

TEST(GlobalSingleton, NoneFoundCreatesOneThatOutlivesSceneLoads) {
  eng::World w;
  // No scene has been loaded, so the search finds nothing and the instance is made on the spot, in
  // the persistent scene.
  Lookup* made = Lookup::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object().scene(), w.persistentScene());
  Load(w, "Next", R"({"objects": []})");
  EXPECT_EQ(Lookup::Instance(), made);
}

TEST(GlobalSingleton, DestroyedInstanceIsLookedUpAgain) {
  eng::World w;
  Load(w, "L", R"({"objects": [{"name": "L", "behaviours": [{"type": "Lookup", "id": 1}]}]})");
  // This read matters: it stores the first instance, which the next load then destroys. Without it
  // the later lookup would be a first one and prove nothing about a stale entry.
  ASSERT_EQ(Lookup::Instance()->id, 1);
  Load(w, "M", R"({"objects": [{"name": "L", "behaviours": [{"type": "Lookup", "id": 2}]}]})");
  ASSERT_NE(Lookup::Instance(), nullptr);
  EXPECT_EQ(Lookup::Instance()->id, 2);
}

// Here the singleton sits on a root object, so the later copy takes the whole of R2 with it, while
// R1 has moved to the persistent scene and keeps id 1.
TEST(SingletonPersistentBase, FirstRegistersAndSurvivesLaterCopiesGo) {
  eng::World w;
  Load(w, "A", R"({"objects": [{"name": "R1", "behaviours": [{"type": "Registered", "id": 1}]}]})");
  Load(w, "B", R"({"objects": [{"name": "R2", "behaviours": [{"type": "Registered", "id": 2}]}]})");
  w.Step(0.016f);
  ASSERT_NE(Registered::Instance(), nullptr);
  EXPECT_EQ(Registered::Instance()->id, 1);
  EXPECT_EQ(Registered::Instance()->object().scene(), w.persistentScene());
  EXPECT_EQ(w.FindObject("R2"), nullptr);
}

}  // namespace
