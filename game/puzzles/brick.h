#pragma once
// What a wall brick remembers of its place in the wall, so that it can be put back exactly there.
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace beehive {

struct Brick {
  eng::Vec3 initialPosition;
  int initialLayer = 0;
  int orderInLayer = 0;
  eng::BodyType bodyType = eng::BodyType::Static;
  bool isInPlace = true;
  bool isDraggable = true;

  Brick() = default;
  Brick(eng::Vec3 initialPosition, int initialLayer, int orderInLayer, eng::BodyType bodyType, bool isInPlace,
        bool isDraggable)
      : initialPosition(initialPosition),
        initialLayer(initialLayer),
        orderInLayer(orderInLayer),
        bodyType(bodyType),
        isInPlace(isInPlace),
        isDraggable(isDraggable) {}
};

}  // namespace beehive
