// Signals whose handlers belong to behaviours: they end by themselves when the behaviour is disabled
// or destroyed, and changes made during a raise follow the list rules.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/signal.h"
#include "engine/core/world.h"

namespace {

using Heard = std::vector<std::string>;

// A listening behaviour; what it hears goes to a shared log under its name.
class SignalEar : public eng::Behaviour {
  ENG_BEHAVIOUR(SignalEar)
 public:
  Heard* log = nullptr;
  std::string name = "ear";
  eng::Signal<int>* subscribeOnEnable = nullptr;  // set: subscribes each time it is enabled
  std::function<void(int)> onHear;                // run after logging

  void OnEnable() override {
    if (subscribeOnEnable) subscribeOnEnable->Subscribe(this, &SignalEar::Hear);
  }
  void Hear(int v) {
    if (log) log->push_back(name + std::to_string(v));
    if (onHear) onHear(v);
  }
};
ENG_REGISTER(SignalEar)

class SignalTest : public ::testing::Test {
 protected:
  SignalEar* Ear(const std::string& name, eng::Object* parent = nullptr) {
    eng::Object* o = world.CreateObject(name, parent);
    auto* e = o->AddBehaviour<SignalEar>();
    e->log = &heard;
    e->name = name;
    return e;
  }
  eng::World world;
  eng::Signal<int> sig;
  Heard heard;
};

struct DisableCase {
  const char* how;
  std::function<void(SignalEar&, bool on)> set;
};

TEST_F(SignalTest, ABehavioursHandlerEndsAtItsFirstDisableAndStaysEndedWhenEnabledAgain) {
  const std::vector<DisableCase> cases = {
      {"behaviour disabled", [](SignalEar& e, bool on) { e.SetEnabled(on); }},
      {"object deactivated", [](SignalEar& e, bool on) { e.object().SetActive(on); }},
      {"parent deactivated", [](SignalEar& e, bool on) { e.object().parent()->SetActive(on); }},
  };
  for (const DisableCase& c : cases) {
    SCOPED_TRACE(c.how);
    sig.Clear();
    heard.clear();
    eng::Object* parent = world.CreateObject("Parent");
    SignalEar* ear = Ear("ear", parent);
    SignalEar* other = Ear("other");
    sig.Subscribe(ear, &SignalEar::Hear);
    sig.Subscribe(other, &SignalEar::Hear);
    sig.Raise(1);
    c.set(*ear, false);
    EXPECT_EQ(sig.Count(), 1u);
    sig.Raise(2);
    c.set(*ear, true);
    sig.Raise(3);
    EXPECT_EQ(heard, (Heard{"ear1", "other1", "other2", "other3"}));
    EXPECT_EQ(sig.Count(), 1u);
  }
}

TEST_F(SignalTest, SubscribingInOnEnableHearsOncePerRaiseWhileEnabled) {
  SignalEar* ear = Ear("ear");
  ear->SetEnabled(false);
  ear->subscribeOnEnable = &sig;
  for (int round = 0; round < 3; ++round) {
    ear->SetEnabled(true);
    sig.Raise(round);
    ear->SetEnabled(false);
    sig.Raise(10 + round);
  }
  EXPECT_EQ(heard, (Heard{"ear0", "ear1", "ear2"}));
  EXPECT_EQ(sig.Count(), 0u);
}

TEST_F(SignalTest, UntilDestroyedHearsWhileDisabledAndIsDroppedOnceDestroyed) {
  SignalEar* ear = Ear("ear");
  sig.Subscribe(ear, &SignalEar::Hear, eng::Until::Destroyed);
  std::weak_ptr<const eng::LifeToken> token = ear->Token();
  ear->SetEnabled(false);
  sig.Raise(1);
  ear->object().SetActive(false);
  sig.Raise(2);
  world.DestroyImmediate(&ear->object());  // freed: a call now would touch freed memory
  EXPECT_EQ(sig.Count(), 0u);
  sig.Raise(3);
  EXPECT_EQ(heard, (Heard{"ear1", "ear2"}));
  EXPECT_TRUE(token.expired()) << "the signal still holds the destroyed listener";
}

TEST_F(SignalTest, CallablesEndWithTheirOwnerAndPlainOnesLastUntilUnsubscribed) {
  SignalEar* owner = Ear("owner");
  SignalEar* keeper = Ear("keeper");
  sig.Subscribe(owner, [&](int v) { heard.push_back("owned" + std::to_string(v)); });
  sig.Subscribe(keeper, [&](int v) { heard.push_back("kept" + std::to_string(v)); }, eng::Until::Destroyed);
  eng::Connection plain = sig.Subscribe([&](int v) { heard.push_back("plain" + std::to_string(v)); });
  sig.Raise(1);
  owner->SetEnabled(false);
  keeper->SetEnabled(false);
  eng::Signal<int> elsewhere;
  elsewhere.Unsubscribe(plain);  // names nothing there
  sig.Unsubscribe(eng::Connection{});
  sig.Raise(2);
  sig.Unsubscribe(plain);
  world.Destroy(&keeper->object());
  world.Step(0.02f);
  sig.Raise(3);
  EXPECT_EQ(heard, (Heard{"owned1", "kept1", "plain1", "kept2", "plain2"}));
  EXPECT_EQ(sig.Count(), 0u);
}

TEST_F(SignalTest, ExplicitUnsubscribeStillRemovesTheLastLiveEqualHandler) {
  SignalEar* ear = Ear("ear");
  SignalEar* other = Ear("other");
  sig.Subscribe(ear, &SignalEar::Hear);
  sig.Subscribe(other, &SignalEar::Hear);
  sig.Subscribe(ear, &SignalEar::Hear);
  sig.Unsubscribe(ear, &SignalEar::Hear);
  sig.Raise(1);
  EXPECT_EQ(heard, (Heard{"ear1", "other1"}));
  // A handler that ended on disable is not what a later unsubscribe removes.
  ear->subscribeOnEnable = &sig;
  ear->SetEnabled(false);
  ear->SetEnabled(true);  // subscribes again
  sig.Unsubscribe(ear, &SignalEar::Hear);
  heard.clear();
  sig.Raise(2);
  EXPECT_EQ(heard, (Heard{"other2"}));
}

TEST_F(SignalTest, ChangesMadeDuringARaise) {
  SignalEar* first = Ear("first");
  SignalEar* second = Ear("second");
  SignalEar* third = Ear("third");
  sig.Subscribe(first, &SignalEar::Hear);
  sig.Subscribe(second, &SignalEar::Hear);
  sig.Subscribe(third, &SignalEar::Hear);

  // Unsubscribed during the raise: the raise still calls it; the next one does not.
  first->onHear = [&](int v) {
    if (v == 1) sig.Unsubscribe(second, &SignalEar::Hear);
  };
  // A handler that unsubscribes itself by its connection does not stop the others.
  eng::Connection self;
  self = sig.Subscribe([&](int v) {
    heard.push_back("self" + std::to_string(v));
    sig.Unsubscribe(self);
  });
  sig.Raise(1);
  sig.Raise(2);
  EXPECT_EQ(heard, (Heard{"first1", "second1", "third1", "self1", "first2", "third2"}));

  // Disabled or destroyed by an earlier handler: skipped from that moment, in the same raise.
  heard.clear();
  SignalEar* fourth = Ear("fourth");
  sig.Subscribe(fourth, &SignalEar::Hear);
  first->onHear = [&](int v) {
    if (v == 3) third->SetEnabled(false);
    if (v == 3) world.DestroyImmediate(&fourth->object());
  };
  sig.Raise(3);
  sig.Raise(4);
  EXPECT_EQ(heard, (Heard{"first3", "first4"}));
  EXPECT_EQ(sig.Count(), 1u);
}

TEST_F(SignalTest, ASignalDestroyedByItsOwnHandlerFinishesTheRaiseUnderWay) {
  // Destroyed from a nested raise: both raises finish their lists without touching the signal.
  auto owned = std::make_unique<eng::Signal<int>>();
  eng::Signal<int>* doomed = owned.get();
  doomed->Subscribe([&](int v) {
    heard.push_back("a" + std::to_string(v));
    if (v == 1) doomed->Raise(2);
    if (v == 2) owned.reset();
  });
  doomed->Subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); });
  doomed->Raise(1);
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(heard, (Heard{"a1", "a2", "b2", "b1"}));
}

}  // namespace
