#pragma once
// A posed instance of a skeleton: each bone's local pose and its transform in skeleton space.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/render/affine.h"

namespace eng {

struct Bone {
  Vec2 position;
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};
  Affine2 world;  // skeleton space, after UpdateWorldTransform
  // Skeleton-space position of the bone's origin.
  Vec2 worldPosition() const { return {world.e, world.f}; }
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  Bone* FindBone(const std::string& name);
  const Bone* FindBone(const std::string& name) const;
  // Per part opacity factor set by the playing animation.
  std::vector<float>& partAlpha() { return partAlpha_; }
  const std::vector<float>& partAlpha() const { return partAlpha_; }

  void SetToSetupPose();
  void UpdateWorldTransform();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<float> partAlpha_;
};

}  // namespace eng
