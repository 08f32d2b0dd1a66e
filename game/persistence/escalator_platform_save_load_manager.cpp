/*
 * Keeps a list of the escalators in the loaded scenes and copies their state to or from a list of
 * records. Each scene load starts InitializePlatforms, which rebuilds the list and then waits
 * until its entries are ready. Save and Load use whatever the list holds at that moment and do not
 * wait for it. Load does not set an escalator directly: it matches records by platformID and sends
 * an event through the hub.
 */
#include "game/persistence/escalator_platform_save_load_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "game/core/game_events.h"
#include "game/persistence/saved_escalator_platform.h"

namespace beehive {

ENG_REGISTER(EscalatorPlatformSaveLoadManager)

namespace {

std::string PointText(eng::Vec3 p) {
  // snprintf cuts longer text to fit: three ordinary coordinates fit easily, while values near the
  // float maximum take over 40 characters each and lose their end.
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buf;
}

bool Ready(const eng::Ref<eng::Behaviour>& platform) {
  // A record destroyed meanwhile is no longer waited for.
  return !platform || platform->IsActiveAndEnabled();
}

}  // namespace

const SavedEscalatorPlatform* EscalatorPlatformSaveLoadManager::Saved(const eng::Ref<eng::Behaviour>& platform) {
  return platform ? dynamic_cast<const SavedEscalatorPlatform*>(platform.get()) : nullptr;
}

void EscalatorPlatformSaveLoadManager::Awake() {
  Singleton::Awake();
  // A second instance stops here, so only the registered one rescans the scenes.
  if (!IsRegisteredInstance()) return;
  world().sceneLoaded.Subscribe(this, &EscalatorPlatformSaveLoadManager::SceneLoaded, eng::Until::Destroyed);
}

void EscalatorPlatformSaveLoadManager::SceneLoaded(eng::Scene&, eng::LoadSceneMode) {
  initializing_ = InitializePlatforms();
}

eng::Task<> EscalatorPlatformSaveLoadManager::InitializePlatforms() {
  // Each run remembers its own number. If run 1 is still waiting when a new scene load starts run
  // 2, the counter reads 2, and run 1 ends at its next wake-up.
  const unsigned run = ++initialization_;
  platforms.clear();
  for (SavedEscalatorPlatform* saved : world().FindObjectsOfType<SavedEscalatorPlatform>())
    if (auto* behaviour = dynamic_cast<eng::Behaviour*>(saved)) platforms.emplace_back(behaviour);
  eng::log::Message("Total Platforms Found: " + std::to_string(platforms.size()));
  for (const eng::Ref<eng::Behaviour>& platform : platforms) {
    const EscalatorPlatformData data = Saved(platform)->SavedPlatformData();
    eng::log::Message("Platform ID: " + std::to_string(data.platformID) +
                      ", Initial Position: " + PointText(data.currentLocationPoint));
  }
  // With no platforms all_of is true at once, so the task finishes without waiting a frame.
  while (!std::all_of(platforms.begin(), platforms.end(), Ready)) {
    co_await eng::NextFrame();
    if (run != initialization_) co_return;
  }
  eng::log::Message("Saving platfomrs in initialization:" + std::to_string(platforms.size()));
}

void EscalatorPlatformSaveLoadManager::Save(std::vector<EscalatorPlatformData>& list) {
  list.clear();
  eng::log::Message("Saving platforms: " + std::to_string(platforms.size()));
  for (const eng::Ref<eng::Behaviour>& platform : platforms) {
    const SavedEscalatorPlatform* saved = Saved(platform);
    // Destroyed entries stay in platforms until the next scan, so the output can be shorter than
    // that list.
    if (!saved) continue;
    list.push_back(saved->SavedPlatformData());
    eng::log::Message("Saving platfrom data for" + std::to_string(list.back().platformID));
  }
}

void EscalatorPlatformSaveLoadManager::Load(const std::vector<EscalatorPlatformData>& list) {
  GameEvents* hub = GameEvents::current();
  for (const EscalatorPlatformData& data : list) {
    const bool found = std::any_of(platforms.begin(), platforms.end(), [&](const eng::Ref<eng::Behaviour>& p) {
      const SavedEscalatorPlatform* saved = Saved(p);
      return saved && saved->SavedPlatformData().platformID == data.platformID;
    });
    // One unknown id does not stop the rest: with records 1, 9 and 2 and no platform 9, records 1
    // and 2 are still handled.
    if (!found) {
      eng::log::Warning("Platform with ID " + std::to_string(data.platformID) + " not found.");
      continue;
    }
    if (hub)
      hub->EscalatorPlatformDataUpdate(data.platformID, data.currentLocationPoint, data.isWalkAllowed,
                                       data.isJumpAllowed, data.escalatorSwitchStatus);
  }
}

}  // namespace beehive
