/*
 * Holds a pose as local bone values plus the world transforms computed from them. bones_ and
 * partAlpha_ run parallel to the lists in the shared data, so one index serves both. After a
 * change to local values, world transforms are stale until UpdateWorldTransform runs.
 */
#include "engine/animation/skeleton.h"

namespace eng {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Null becomes empty data, so the other methods can dereference data_ unchecked.
  if (!data_) data_ = std::make_shared<SkeletonData>();
  bones_.resize(data_->bones.size());
  partAlpha_.assign(data_->parts.size(), 1.f);
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

const Bone* Skeleton::FindBone(const std::string& name) const {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

void Skeleton::SetToSetupPose() {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& b = data_->bones[i];
    bones_[i].position = b.position;
    bones_[i].rotation = b.rotation;
    bones_[i].scale = b.scale;
  }
  for (std::size_t i = 0; i < partAlpha_.size(); ++i) partAlpha_[i] = data_->parts[i].alpha;
}

void Skeleton::UpdateWorldTransform() {
  // Parents always come before their children in the data.
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    Affine2 local = Affine2::TRS(b.position, b.rotation, b.scale);
    int parent = data_->bones[i].parent;
    // The parent's world is already this pass's value, so one loop is enough.
    b.world = parent < 0 ? local : bones_[static_cast<std::size_t>(parent)].world * local;
  }
}

}  // namespace eng
