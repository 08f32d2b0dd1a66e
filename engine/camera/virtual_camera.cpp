/*
 * Works out a camera's shot: the follow target's position, through the framing if there is one,
 * then the confiner. Without a target the object's own position is used. The result is kept as the
 * state and written back to the object's x and y, leaving z alone.
 */
#include "engine/camera/virtual_camera.h"

#include "engine/camera/camera_confiner.h"
#include "engine/camera/camera_framing.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

ENG_REGISTER(VirtualCamera)

namespace {
uint64_t g_enableSerial = 0;
}

void VirtualCamera::OnEnable() {
  enableSerial_ = ++g_enableSerial;
  snap_ = true;
  world().Enlist(*this);
}

void VirtualCamera::OnDisable() { world().Delist(*this); }

std::string VirtualCamera::StateName() const { return IsActiveAndEnabled() ? "Enabled" : "Disabled"; }

CameraFraming* VirtualCamera::framing() const { return object().GetBehaviour<CameraFraming>(); }
CameraConfiner2D* VirtualCamera::confiner() const { return object().GetBehaviour<CameraConfiner2D>(); }

void VirtualCamera::UpdateState(float dt, float aspect) {
  long long frame = world().time.frameCount;
  // A second call in one frame would apply damping twice; a pending snap still gets through.
  if (frame == updatedFrame_ && !snap_) return;
  updatedFrame_ = frame;
  Vec2 pos = object().position().xy();
  if (Object* target = follow.get()) {
    Vec2 t = target->position().xy();
    // Damping starts from the confined state of the last update, not from an aim point outside the
    // bounds.
    if (const CameraFraming* f = framing()) pos = f->Step(snap_ ? t : state_.position, t, dt, snap_);
    else pos = t;
  }
  snap_ = false;
  CameraState s{pos, orthographicSize};
  if (const CameraConfiner2D* c = confiner()) s = c->Confine(s, aspect);
  state_ = s;
  Vec3 p = object().position();
  if (p.x != s.position.x || p.y != s.position.y) object().SetPosition({s.position.x, s.position.y, p.z});
}

}  // namespace eng
