#pragma once
// How a rigid body moves. The body's origin is its object's pivot and also its centre of mass.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace skyrend {

enum class CollisionDetection : std::uint8_t { Discrete, Continuous, ContinuousSpeculative };

enum class ForceMode : std::uint8_t {
  Force,           // mass * distance / time^2, applied over the next step
  Impulse,         // mass * distance / time, applied at once
  VelocityChange,  // distance / time, applied at once, mass ignored
  Acceleration,    // distance / time^2, applied over the next step, mass ignored
};

// Axes the solver may not move the body along or turn it about (world axes).
enum BodyConstraints : std::uint8_t {
  ConstraintsNone = 0,
  FreezePositionX = 1 << 0,
  FreezePositionY = 1 << 1,
  FreezePositionZ = 1 << 2,
  FreezeRotationX = 1 << 3,
  FreezeRotationY = 1 << 4,
  FreezeRotationZ = 1 << 5,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

struct BodyDesc {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  CollisionDetection collisionDetection = CollisionDetection::Discrete;
  bool interpolate = false;
  float drag = 0.0f;          // per second: velocity *= max(0, 1 - drag * dt) each step
  float angularDrag = 0.05f;  // the same for the angular velocity
  std::uint8_t constraints = ConstraintsNone;
  bool enabled = true;
};

}  // namespace skyrend
