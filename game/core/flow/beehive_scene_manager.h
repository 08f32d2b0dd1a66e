/*
 * Declares the manager that holds the level's gate references and the solved flag. Awake claims
 * the instance or destroys a duplicate, then Start clears the flag and subscribes to the event
 * that sets it.
 */
#pragma once
// The beehive beginning level's own manager: the gate puzzle flag and the objects the gate mechanics
// reach through its instance.
#include "engine/core/registry.h"
#include "game/mechanisms/gate_opener_controller.h"
#include "game/puzzles/pillar_bridge_controller.h"

namespace beehive {

class BeehiveSceneManager : public eng::Behaviour {
  ENG_BEHAVIOUR(BeehiveSceneManager)
 public:
  eng::Ref<PillarBridgeController> pillarBridgeController;
  eng::Ref<eng::Object> rotatorHandle;
  eng::Ref<GateOpenerController> gateOpenerController;

  // Static, so its address is valid even without a manager; the value outlives a level until the
  // next manager's Start clears it.
  static inline bool isGatePuzzleSolved = false;
  // Null until a manager's Awake has run, so callers must test it.
  static BeehiveSceneManager* instance() { return instance_.get(); }

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("pillarBridgeController", &BeehiveSceneManager::pillarBridgeController);
    t.Add("rotatorHandle", &BeehiveSceneManager::rotatorHandle);
    t.Add("gateOpenerController", &BeehiveSceneManager::gateOpenerController);
  }
  static void DeclareStatics(eng::StaticTable& t) {
    t.Add("isGatePuzzleSolved", &BeehiveSceneManager::isGatePuzzleSolved);
  }

  void Awake() override;
  void Start() override;

  void GatePuzzleSolved(bool isSolved);

 private:
  static inline eng::Ref<BeehiveSceneManager> instance_;
};

}  // namespace beehive
