#pragma once
// Engine facilities (physics, input, rendering, audio, animation, tweens, tasks) hook into the loop here.

namespace eng {

class World;
class Object;
class Behaviour;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs first within each phase.
  virtual int Order() const { return 0; }
  virtual void BeginFrame(World&) {}                   // before anything else in a frame (input)
  virtual void BeforeFixedStep(World&, float) {}       // before behaviours' FixedUpdate
  virtual void FixedStep(World&, float) {}             // after behaviours' FixedUpdate (physics)
  virtual void AfterFixedStep(World&, float) {}        // contact delivery, fixed waits
  virtual void BeforeUpdate(World&) {}                 // after the frame's fixed steps (interpolated poses)
  virtual void Update(World&) {}                       // after behaviours' Update (sequences, tweens)
  virtual void LateUpdate(World&) {}                   // after behaviours' LateUpdate (animation, cameras)
  virtual void Render(World&) {}
  virtual void EndFrame(World&) {}
  virtual void OnObjectActivated(Object&) {}           // an object became active in the hierarchy
  virtual void OnObjectDeactivated(Object&) {}         // an object stopped being active in the hierarchy
  virtual void OnObjectDestroyed(Object&) {}           // just before the object is deleted
  virtual void OnBehaviourDestroyed(Behaviour&) {}     // just before the behaviour is deleted
};

}  // namespace eng
