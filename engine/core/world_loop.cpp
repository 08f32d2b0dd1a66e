#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng {

void World::RunStarts() {
  // Behaviours waiting for their object (or themselves) to be enabled are looked at again only after
  // something was enabled, not every frame and step; they go first, as they were queued first.
  if (waitingEnabled_) {
    waitingEnabled_ = false;
    pendingStart_.insert(pendingStart_.begin(), waitingStart_.begin(), waitingStart_.end());
    waitingStart_.clear();
  }
  // Start may create objects whose behaviours also need Start before the first Update.
  for (int pass = 0; pass < 8 && !pendingStart_.empty(); ++pass) {
    std::vector<Behaviour*> batch;
    batch.swap(pendingStart_);
    std::vector<Behaviour*> keep;
    std::vector<Ref<Behaviour>> refs(batch.begin(), batch.end());
    for (auto& r : refs) {
      Behaviour* b = r.get();
      if (!b || b->started_) continue;
      if (!b->IsActiveAndEnabled() || !b->awoken_) {
        keep.push_back(b);
        continue;
      }
      b->started_ = true;
      b->Start();
    }
    waitingStart_.insert(waitingStart_.end(), keep.begin(), keep.end());
    if (pendingStart_.empty()) break;
    if (waitingEnabled_) {
      // A Start enabled something that was waiting: it goes along, ahead of the new ones.
      waitingEnabled_ = false;
      pendingStart_.insert(pendingStart_.begin(), waitingStart_.begin(), waitingStart_.end());
      waitingStart_.clear();
    }
  }
}

namespace {
template <class F>
void ForEachLive(std::vector<Behaviour*>& list, F&& call) {
  // New behaviours appended during the pass wait for the next frame (they need Start first).
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n && i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (b && b->HasStarted() && b->IsActiveAndEnabled()) call(b);
  }
}
}  // namespace

void World::Step(float dt) {
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  float unscaled = std::min(dt, time.maximumDeltaTime);
  time.unscaledDeltaTime = unscaled;
  time.unscaledTime += unscaled;
  float scale = std::max(0.f, time.timeScale);
  time.deltaTime = unscaled * scale;

  inFrame_ = true;
  log::SetClock(time.frameCount, time.time);
  ForEachSystem([&](EngineSystem& s) { s.BeginFrame(*this); });
  RunStarts();

  // Fixed steps run on game time; time scale 0 stops them.
  fixedAccumulator_ += time.deltaTime;
  const float fdt = time.fixedDeltaTime;
  int steps = 0;
  while (fdt > 0 && fixedAccumulator_ + 1e-6f >= fdt && steps < 16) {
    fixedAccumulator_ -= fdt;
    ++steps;
    time.inFixedStep = true;
    float frameDelta = time.deltaTime;
    time.deltaTime = fdt;
    log::SetClock(time.frameCount, time.fixedTime);
    ForEachSystem([&](EngineSystem& s) { s.BeforeFixedStep(*this, fdt); });
    ForEachLive(fixedList_, [](Behaviour* b) { b->FixedUpdate(); });
    ForEachSystem([&](EngineSystem& s) { s.FixedStep(*this, fdt); });
    time.fixedTime += fdt;
    ForEachSystem([&](EngineSystem& s) { s.AfterFixedStep(*this, fdt); });
    time.deltaTime = frameDelta;
    time.inFixedStep = false;
    RunStarts();
  }
  if (steps == 16) fixedAccumulator_ = 0;  // spiral of death guard

  time.time += time.deltaTime;
  log::SetClock(time.frameCount, time.time);
  ForEachSystem([&](EngineSystem& s) { s.BeforeUpdate(*this); });
  ForEachLive(updateList_, [](Behaviour* b) { b->Update(); });
  ForEachSystem([&](EngineSystem& s) { s.Update(*this); });
  ForEachLive(lateList_, [](Behaviour* b) { b->LateUpdate(); });
  ForEachSystem([&](EngineSystem& s) { s.LateUpdate(*this); });
  ForEachSystem([&](EngineSystem& s) { s.Render(*this); });

  inFrame_ = false;
  ProcessDestroys();
  ProcessAsyncOps();
  auto eof = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& fn : eof) fn();
  ForEachSystem([&](EngineSystem& s) { s.EndFrame(*this); });
  time.frameCount++;
}

void World::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

void World::StepSeconds(float seconds, float dt) {
  float start = time.unscaledTime;
  while (time.unscaledTime - start + 1e-6f < seconds && !quitRequested_) Step(dt);
}

}  // namespace eng
