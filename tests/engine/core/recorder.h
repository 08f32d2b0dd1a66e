#pragma once
// TestRecorder: a test-only behaviour that writes each callback it gets into a shared list, as
// "label:Callback". Registered in recorder.cpp; the content under tests/data/engine_core uses it.
#include <string>
#include <vector>

#include "engine/core/world.h"

class TestRecorder : public eng::Behaviour {
  ENG_BEHAVIOUR(TestRecorder)
 public:
  std::string label = "?";
  int number = 0;
  eng::Ref<eng::Object> target;
  eng::Ref<TestRecorder> peer;
  bool recordLoop = true;  // FixedUpdate, Update, LateUpdate too

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("label", &TestRecorder::label);
    t.Add("number", &TestRecorder::number);
    t.Add("target", &TestRecorder::target);
    t.Add("peer", &TestRecorder::peer);
    t.Add("recordLoop", &TestRecorder::recordLoop);
  }

  static std::vector<std::string>& Log();
  // The entries of one label, without the label.
  static std::vector<std::string> Of(const std::string& label);
  static int Count(const std::string& entry);

  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void FixedUpdate() override {
    if (recordLoop) Rec("FixedUpdate");
  }
  void Update() override {
    if (recordLoop) Rec("Update");
  }
  void LateUpdate() override {
    if (recordLoop) Rec("LateUpdate");
  }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }

 private:
  void Rec(const char* what) { Log().push_back(label + ":" + what); }
};

// Needs a TestRecorder beside it on its object (one on a child does not count).
class NeedsRecorder : public eng::Behaviour {
  ENG_BEHAVIOUR(NeedsRecorder)
 public:
  static void DeclareRequires(eng::RequireTable& t) { t.Add<TestRecorder>("TestRecorder"); }
};
