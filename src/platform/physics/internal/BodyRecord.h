#pragma once
// A rigid-body slot of the physics world.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/BodyDesc.h"

namespace skyrend::physics {

struct BodyRecord {
  std::uint32_t generation = 0;
  bool alive = false;

  BodyDesc desc;  // position and rotation are stale here: Bullet's transform is the truth
  // Bullet's transform sits at the centre of mass, this far from the object's origin in the object's
  // (unscaled) frame; the object's pose is Bullet's transform shifted back by it (ObjectFrame).
  btVector3 centre{0, 0, 0};
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;
  std::vector<std::uint32_t> children;  // collider slots, in the order of the compound's children
  std::vector<std::uint32_t> attached;  // every collider attached, solid or trigger, in attach order
  std::vector<std::uint32_t> joints;    // joint slots on either side

  std::optional<glm::vec3> movePosition;
  std::optional<glm::quat> moveRotation;
  btTransform previous = btTransform::getIdentity();   // the pose before the last step, for interpolation
  btTransform stepStart = btTransform::getIdentity();  // where the last step started simulating it
};

}  // namespace skyrend::physics
