/*
 * Marks an entering jar's animator as dropped and has its InitializeJar play the sound.
 */
#include "game/puzzles/jar_hits_conveyor_trigger.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/puzzles/body_tag.h"
#include "game/puzzles/initialize_jar.h"

namespace beehive {

ENG_REGISTER(JarHitsConveyorTrigger)

namespace {
// Prefers the object that owns the rigid body, so the searches for the animator and InitializeJar
// start there even when a child's collider touched the trigger.
eng::Object& BodyObject(eng::Collider2D* c) {
  eng::Rigidbody2D* body = c->attachedRigidbody();
  return body ? body->object() : c->object();
}
}  // namespace

void JarHitsConveyorTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!BodyTagged(other, "Jar")) return;
  eng::Object& jar = BodyObject(other);
  if (auto* animator = jar.GetBehaviourInChildren<eng::Animator>(true)) animator->SetBool("isDropped", true);
  if (auto* init = jar.GetBehaviourInChildren<InitializeJar>(true)) init->PlayJarDrops();
}

}  // namespace beehive
