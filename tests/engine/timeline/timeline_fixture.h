#pragma once
// The harness world with timelines put straight into its content cache, and a receiver that records signals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "support/world_harness.h"
#include "engine/timeline/signal_receiver.h"
#include "engine/timeline/timeline_director.h"

// Records every signal it is sent with the director's time.
class RecordingReceiver : public eng::SignalReceiver {
  ENG_BEHAVIOUR(RecordingReceiver)
 public:
  struct Hit {
    std::string signal;
    float at;
  };
  std::vector<Hit> hits;
  eng::TimelineDirector* director = nullptr;
  int Count(const std::string& s) const {
    int n = 0;
    for (auto& h : hits) n += h.signal == s;
    return n;
  }

 protected:
  bool OnSignal(const std::string& s) override {
    hits.push_back({s, director ? director->time() : -1});
    return true;
  }
};

class TimelineFixture : public ::testing::Test {
 protected:
  beehive_test::TestWorld harness;
  eng::World& world = harness.world();
  void PutTimeline(const std::string& name, const std::string& json) { harness.Put("timelines/" + name + ".json", json); }
  // A scene with a director "Director" playing `timeline`, plus the given extra objects.
  eng::TimelineDirector* Load(const std::string& timeline, const std::string& extraObjects = "",
                              const std::string& wrap = "None") {
    std::string scene = R"({"objects": [{"name": "Director", "behaviours": [{"type": "TimelineDirector", "timeline": ")" +
                        timeline + R"(", "wrapMode": ")" + wrap + R"("}]},
      {"name": "Receivers", "behaviours": [{"type": "RecordingReceiver"}]})" +
                        extraObjects + "]}";
    harness.LoadText("T", scene);
    auto* d = world.FindObject("Director")->GetBehaviour<eng::TimelineDirector>();
    receiver = world.FindObject("Receivers")->GetBehaviour<RecordingReceiver>();
    receiver->director = d;
    return d;
  }
  RecordingReceiver* receiver = nullptr;
};
