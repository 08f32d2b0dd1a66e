#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/core/game_events.h"

using beehive::GameEvent;
using beehive::GameEvents;

namespace {

// A plain listener that records what it hears.
struct Ear {
  std::vector<std::string> heard;
  void Id(int id) { heard.push_back("id" + std::to_string(id)); }
  void Other(int id) { heard.push_back("other" + std::to_string(id)); }
  void Tag(const std::string& t) { heard.push_back("tag:" + t); }
};

// Listeners that change the list while a raise is under way.
struct SelfRemover {
  GameEvent<int>* ev = nullptr;
  int calls = 0;
  void On(int) {
    ++calls;
    ev->Unsubscribe(this, &SelfRemover::On);
  }
};
struct Adder {
  GameEvent<int>* ev = nullptr;
  Ear* late = nullptr;
  void On(int) { ev->Subscribe(late, &Ear::Id); }
};
// Raises its own event again from inside a raise, changing the list each time.
struct Nester {
  GameEvent<int>* ev = nullptr;
  Ear* ear = nullptr;
  void On(int depth) {
    if (depth <= 0) return;
    ev->Subscribe(ear, &Ear::Other);
    ev->Unsubscribe(ear, &Ear::Id);
    ev->Raise(depth - 1);
  }
};
struct Remover {
  GameEvent<int>* ev = nullptr;
  Ear* victim = nullptr;
  void On(int) { ev->Unsubscribe(victim, &Ear::Id); }
};

TEST(GameEvent, CallsHandlersInOrderWithArguments) {
  GameEvent<int> ev;
  Ear a, b;
  ev.Subscribe(&a, &Ear::Id);
  ev.Subscribe(&b, &Ear::Other);
  ev.Subscribe(&a, &Ear::Other);
  ev.Raise(3);
  EXPECT_EQ(a.heard, (std::vector<std::string>{"id3", "other3"}));
  EXPECT_EQ(b.heard, (std::vector<std::string>{"other3"}));
}

TEST(GameEvent, RaiseWithoutSubscribersDoesNothing) {
  GameEvent<int> ev;
  ev.Raise(1);
  EXPECT_EQ(ev.Count(), 0u);
}

TEST(GameEvent, SameHandlerTwiceIsCalledTwiceAndNeedsTwoUnsubscribes) {
  GameEvent<int> ev;
  Ear a;
  ev.Subscribe(&a, &Ear::Id);
  ev.Subscribe(&a, &Ear::Id);
  ev.Raise(1);
  EXPECT_EQ(a.heard.size(), 2u);
  ev.Unsubscribe(&a, &Ear::Id);
  ev.Raise(2);
  EXPECT_EQ(a.heard.size(), 3u);
  ev.Unsubscribe(&a, &Ear::Id);
  ev.Raise(3);
  EXPECT_EQ(a.heard.size(), 3u);
}

TEST(GameEvent, UnsubscribeMatchesListenerAndOperationAndRemovesTheLastOccurrence) {
  GameEvent<int> ev;
  Ear a, b;
  ev.Subscribe(&a, &Ear::Id);     // 0
  ev.Subscribe(&b, &Ear::Id);     // 1
  ev.Subscribe(&a, &Ear::Other);  // 2
  ev.Subscribe(&a, &Ear::Id);     // 3
  ev.Unsubscribe(&b, &Ear::Other);  // not subscribed: nothing changes
  EXPECT_EQ(ev.Count(), 4u);
  ev.Unsubscribe(&a, &Ear::Id);  // removes 3, keeps 0
  ev.Raise(1);
  EXPECT_EQ(a.heard, (std::vector<std::string>{"id1", "other1"}));
  EXPECT_EQ(b.heard, (std::vector<std::string>{"id1"}));
}

TEST(GameEvent, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
  // Self-removal: the handler after it still runs; the remover itself runs once in all.
  {
    GameEvent<int> ev;
    SelfRemover self{&ev};
    Ear after;
    ev.Subscribe(&self, &SelfRemover::On);
    ev.Subscribe(&after, &Ear::Id);
    ev.Raise(1);
    ev.Raise(2);
    EXPECT_EQ(self.calls, 1);
    EXPECT_EQ(after.heard, (std::vector<std::string>{"id1", "id2"}));
  }
  // Added during a raise: first called by the next raise.
  {
    GameEvent<int> ev;
    Ear late;
    Adder adder{&ev, &late};
    ev.Subscribe(&adder, &Adder::On);
    ev.Raise(1);
    EXPECT_TRUE(late.heard.empty());
    ev.Unsubscribe(&adder, &Adder::On);
    ev.Raise(2);
    EXPECT_EQ(late.heard, (std::vector<std::string>{"id2"}));
  }
  // Raised again from inside a raise: each raise walks the list it began with.
  {
    GameEvent<int> ev;
    Ear ear;
    Nester nester{&ev, &ear};
    ev.Subscribe(&nester, &Nester::On);
    ev.Subscribe(&ear, &Ear::Id);
    ev.Raise(2);
    // Outer raise (2): nester changes the list, inner raise (1) sees [nester, ear.Other], whose nester
    // adds another Other and raises (0) over [nester, Other, Other]; then each raise finishes its own list.
    EXPECT_EQ(ear.heard, (std::vector<std::string>{"other0", "other0", "other1", "id2"}));
  }
  // Removed by an earlier handler during a raise: still called by that raise.
  {
    GameEvent<int> ev;
    Ear victim;
    Remover remover{&ev, &victim};
    ev.Subscribe(&remover, &Remover::On);
    ev.Subscribe(&victim, &Ear::Id);
    ev.Raise(1);
    ev.Raise(2);
    EXPECT_EQ(victim.heard, (std::vector<std::string>{"id1"}));
  }
}

// A behaviour listener, to check that destroyed listeners are skipped.
class HubListener : public eng::Behaviour {
  ENG_BEHAVIOUR(HubListener)
 public:
  int id = 0;
  std::vector<int> heard;
  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("id", &HubListener::id); }
  // Subscribes when created, like the C/X listeners.
  void Awake() override { GameEvents::current()->onBtnClick.Subscribe(this, &HubListener::BtnClick); }
  void OnDestroy() override {
    if (GameEvents* hub = GameEvents::registered()) hub->onBtnClick.Unsubscribe(this, &HubListener::BtnClick);
  }
  static inline int calls = 0;
  void BtnClick(int clicked) {
    ++calls;
    if (clicked == id) heard.push_back(clicked);
  }
};
ENG_REGISTER(HubListener)

TEST(GameEventsHub, ListenersCreatedWithTheFirstSceneFindARegisteredHub) {
  eng::World w;
  EXPECT_EQ(GameEvents::registered(), nullptr);
  w.LoadSceneFromText("S", R"({"objects": [{"name": "L", "behaviours": [{"type": "HubListener", "id": 4}]}]})",
                      eng::LoadSceneMode::Single);
  GameEvents* hub = GameEvents::registered();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->object().scene(), w.persistentScene());
  hub->BtnClick(9);  // an id nobody has
  hub->BtnClick(4);
  auto* l = w.FindObject("L")->GetBehaviour<HubListener>();
  EXPECT_EQ(l->heard, (std::vector<int>{4}));
}

TEST(GameEventsHub, SecondHubDestroysItselfAndTheFirstKeepsItsListeners) {
  eng::World w;
  w.LoadSceneFromText("A", R"({"objects": [
      {"name": "Hub", "behaviours": [{"type": "GameEvents"}]},
      {"name": "L", "behaviours": [{"type": "HubListener", "id": 1}]}]})",
                      eng::LoadSceneMode::Single);
  GameEvents* first = GameEvents::registered();
  ASSERT_NE(first, nullptr);
  w.LoadSceneFromText("B", R"({"objects": [{"name": "Hub2", "behaviours": [{"type": "GameEvents"}]}]})",
                      eng::LoadSceneMode::Additive);
  w.Step(0.016f);
  EXPECT_EQ(GameEvents::registered(), first);
  EXPECT_EQ(w.FindObject("Hub2"), nullptr);
  GameEvents::current()->BtnClick(1);
  EXPECT_EQ(w.FindObject("L")->GetBehaviour<HubListener>()->heard, (std::vector<int>{1}));
}

TEST(GameEventsHub, DestroyedListenerIsSkipped) {
  eng::World w;
  GameEvents* hub = GameEvents::current();
  eng::Object* o = w.CreateObject("L");
  auto* l = o->AddBehaviour<HubListener>();
  l->id = 2;
  // A second handler that OnDestroy does not remove: it ends with its listener.
  hub->onBtnClick.Subscribe(l, &HubListener::BtnClick);
  EXPECT_EQ(hub->onBtnClick.Count(), 2u);
  w.DestroyImmediate(o);
  EXPECT_EQ(hub->onBtnClick.Count(), 0u);
  HubListener::calls = 0;
  hub->BtnClick(2);
  EXPECT_EQ(HubListener::calls, 0);
}

TEST(GameEventsHub, GuardedRaisesNeedTheirFirstArgument) {
  eng::World w;
  GameEvents* hub = GameEvents::current();
  Ear ear;
  struct MapEar {
    int calls = 0;
    void On(eng::InputActionMap*, const std::string&) { ++calls; }
  } mapEar;
  hub->onClickedObjectTagChange.Subscribe(&ear, &Ear::Tag);
  hub->onActionMapChange.Subscribe(&mapEar, &MapEar::On);

  hub->ClickedObjectTagChange(std::optional<std::string>{});
  hub->ClickedObjectTagChange(static_cast<const std::string*>(nullptr));
  hub->ActionMapChange(nullptr, "Hero");
  EXPECT_TRUE(ear.heard.empty());
  EXPECT_EQ(mapEar.calls, 0);

  hub->ClickedObjectTagChange(std::optional<std::string>{""});
  std::string walk = "Walk";
  hub->ClickedObjectTagChange(&walk);
  auto* fakeMap = reinterpret_cast<eng::InputActionMap*>(&walk);  // only compared, never used
  hub->ActionMapChange(fakeMap, "Hero");
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"tag:", "tag:Walk"}));
  EXPECT_EQ(mapEar.calls, 1);
}

TEST(GameEventsHub, RaiseOperationsReachTheirOwnListAndPassArgumentsUnchanged) {
  eng::World w;
  GameEvents* hub = GameEvents::current();
  struct Many {
    std::vector<std::string> log;
    void Drag(int id, eng::Vec3 p) { log.push_back("drag " + std::to_string(id) + " " + std::to_string(p.x)); }
    void Fish() { log.push_back("fish"); }
    void Shore() { log.push_back("shore"); }
    void Companion(int id, const std::string& name, bool a, bool w, bool s, eng::Vec3 p) {
      log.push_back("comp " + std::to_string(id) + name + std::to_string(a + 2 * w + 4 * s) + std::to_string(p.z));
    }
  } m;
  hub->onStartDrag.Subscribe(&m, &Many::Drag);
  hub->onFishJump.Subscribe(&m, &Many::Fish);
  hub->onShoreEntrance.Subscribe(&m, &Many::Shore);
  hub->onCompanionDataUpdate.Subscribe(&m, &Many::Companion);
  hub->PerformDrag(1, eng::Vec3{1, 2, 3});  // another list: not heard
  hub->StartDrag(5, eng::Vec3{1.5f, 0, 0});
  hub->FishJumps();
  hub->ShoreEntered();
  hub->CompanionDataUpdate(3, "Bee", true, false, true, eng::Vec3{0, 0, 2});
  EXPECT_EQ(m.log, (std::vector<std::string>{"drag 5 1.500000", "fish", "shore", "comp 3Bee52.000000"}));
}

}  // namespace
