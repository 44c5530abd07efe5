#pragma once
// A collider slot of the physics world.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "platform/physics/ColliderDesc.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/ScaledShape.h"

namespace skyrend::physics {

inline constexpr std::uint32_t NoSlot = 0xFFFFFFFFu;

// Bullet objects carry their slot in the user index and their kind in the second one.
enum class ObjectKind : int { Collider = 1, Body = 2 };

struct ColliderRecord {
  std::uint32_t generation = 0;
  bool alive = false;

  ColliderShapeDesc desc;
  bool isTrigger = false;
  bool enabled = true;
  int layer = 0;
  std::uint64_t userData = 0;
  glm::vec3 scale{1.0f};
  // The object's pose: in the world for a static collider, in the body's frame for an attached one.
  btTransform objectPose = btTransform::getIdentity();
  std::uint32_t body = NoSlot;

  ScaledShape scaled;
  BulletShapes shapes;
  // A static or trigger collider is a collision object of its own; a solid collider on a body is a child of
  // the body's compound shape instead.
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;
  int childIndex = -1;
  // Where the collider stands in its layer's list of placed colliders, NoSlot while it is not placed.
  std::uint32_t placedIndex = NoSlot;

  btTransform ShapeOffset() const { return btTransform(btQuaternion::getIdentity(), ToBt(scaled.offset)); }
};

}  // namespace skyrend::physics
