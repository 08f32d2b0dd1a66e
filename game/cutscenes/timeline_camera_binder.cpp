/*
 * Points each camera track of a timeline at the main camera's CameraBrain one frame after Start,
 * then has the director rebuild its graph. A missing director or asset ends the binding silently,
 * a missing camera or brain with a warning, and in those cases nothing has been changed yet.
 */
#include "game/cutscenes/timeline_camera_binder.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/timeline/timeline_director.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(TimelineCameraBinder)

void TimelineCameraBinder::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("director", &TimelineCameraBinder::director);
  t.Add("inheritLensSizeFromMainCam", &TimelineCameraBinder::inheritLensSizeFromMainCam);
}

void TimelineCameraBinder::Start() { bind_.Start(this, BindNextFrame()); }

eng::Sequence TimelineCameraBinder::BindNextFrame() {
  // Every other behaviour of the scene has had its first frame by then.
  co_await eng::NextFrame();
  Bind();
}

void TimelineCameraBinder::Bind() {
  if (!director || !director->asset()) return;
  eng::Camera* cam = services::MainCamera();
  if (!cam) {
    eng::log::Warning("Main Camera not found.");
    return;
  }
  auto* brain = cam->object().GetBehaviour<eng::CameraBrain>();
  if (!brain) {
    eng::log::Warning("CameraBrain is missing on the main camera " + cam->object().name);
    return;
  }
  for (const eng::TimelineTrack& track : director->outputTracks()) {
    if (track.type != eng::TimelineTrackType::Camera) continue;
    director->SetGenericBinding(track.name, brain);
    eng::log::Trace("Bound timeline track " + track.name + " to " + cam->object().name);
  }
  // The search covers the whole world, so the scene comparison is what leaves virtual cameras of
  // other scenes at their own size.
  if (inheritLensSizeFromMainCam)
    for (eng::VirtualCamera* v : world().FindObjectsOfType<eng::VirtualCamera>(true))
      if (v->object().scene() == object().scene()) v->orthographicSize = cam->orthographicSize;
  // Follows the loop, so one rebuild takes in all the new bindings.
  director->RebuildGraph();
}

}  // namespace beehive
