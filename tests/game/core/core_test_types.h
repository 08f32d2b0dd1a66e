/*
 * Supplies tiny behaviours for the singleton bases and the Systems test template. Several carry
 * one int that Declare puts in the field table, so a scene can set it and a test can tell which
 * instance it holds. One instead records what it sees while being destroyed.
 */
#pragma once
// Small behaviours the core tests build scenes from.
#include <vector>

#include "engine/core/registry.h"
#include "game/core/global_singleton.h"
#include "game/core/persistent_singleton.h"
#include "game/core/singleton.h"

namespace core_test {

class SceneManagerA : public beehive::Singleton<SceneManagerA> {
  ENG_BEHAVIOUR(SceneManagerA)
 public:
  int id = 0;
  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("id", &SceneManagerA::id); }
};

class KeptManager : public beehive::PersistentSingleton<KeptManager> {
  ENG_BEHAVIOUR(KeptManager)
 public:
  int id = 0;
  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("id", &KeptManager::id); }
};

// Unqualified, the base is the Singleton template outside beehive, a different one from the base
// of SceneManagerA.
class Lookup : public Singleton<Lookup> {
  ENG_BEHAVIOUR(Lookup)
 public:
  int id = 0;
  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("id", &Lookup::id); }
};

class Registered : public SingletonPersistent<Registered> {
  ENG_BEHAVIOUR(Registered)
 public:
  int id = 0;
  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("id", &Registered::id); }
};

// Records, at quit, whether its manager's slot was already clear while its object still stood.
class QuitWatcher : public beehive::Singleton<QuitWatcher> {
  ENG_BEHAVIOUR(QuitWatcher)
 public:
  struct Seen {
    bool slotClear;
    bool objectAlive;
  };
  // Static, so the records can still be read after the watcher and its scene are gone; they add up
  // until cleared.
  static inline std::vector<Seen> seen;
  void OnDestroy() override { seen.push_back({instance() == nullptr, object().IsAlive()}); }
};

// Inside the Systems test template.
class BundleManager : public beehive::Singleton<BundleManager> {
  ENG_BEHAVIOUR(BundleManager)
 public:
  int counter = 0;
};

class BundleProbe : public eng::Behaviour {
  ENG_BEHAVIOUR(BundleProbe)
 public:
  int value = 0;
  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("value", &BundleProbe::value); }
};

class NotInBundle : public eng::Behaviour {
  ENG_BEHAVIOUR(NotInBundle)
};

}  // namespace core_test
