/*
 * Builds collider and body descriptions and, for the two single-collider cases, creates the pair
 * in a world. Box, Sphere and Capsule leave the shape's own centre at zero and place it through
 * the collider's position, which the tests give in world space even for a collider on a body.
 * OnBody then ties such a description to a body, so the body must exist first, as in SphereBody
 * and BoxBody.
 */
#pragma once
// Small builders for hand-made physics worlds in tests.
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsWorld.h"

namespace skyrend::testing_physics {

inline ColliderDesc Box(glm::vec3 position, glm::vec3 size, int layer = 0, bool trigger = false) {
  ColliderDesc d;
  d.shape = ColliderShapeDesc::Box(glm::vec3(0.0f), size);
  d.position = position;
  d.layer = layer;
  d.isTrigger = trigger;
  return d;
}

inline ColliderDesc Sphere(glm::vec3 position, float radius, int layer = 0, bool trigger = false) {
  ColliderDesc d;
  d.shape = ColliderShapeDesc::Sphere(glm::vec3(0.0f), radius);
  d.position = position;
  d.layer = layer;
  d.isTrigger = trigger;
  return d;
}

inline ColliderDesc Capsule(glm::vec3 position, float radius, float height, CapsuleAxis axis) {
  ColliderDesc d;
  d.shape = ColliderShapeDesc::Capsule(glm::vec3(0.0f), radius, height, axis);
  d.position = position;
  return d;
}

// Takes the description by value and returns the changed copy, so a builder call can be wrapped
// directly, as in OnBody(Sphere(...), body).
inline ColliderDesc OnBody(ColliderDesc d, BodyId body) {
  d.body = body;
  return d;
}

inline BodyDesc Dynamic(glm::vec3 position, float mass = 1.0f) {
  BodyDesc d;
  d.position = position;
  d.mass = mass;
  return d;
}

inline BodyDesc Kinematic(glm::vec3 position) {
  BodyDesc d;
  d.position = position;
  d.isKinematic = true;
  return d;
}

// A body with one sphere collider on its origin.
inline BodyId SphereBody(PhysicsWorld& world, const BodyDesc& desc, float radius, int layer = 0,
                         bool trigger = false) {
  const BodyId body = world.CreateBody(desc);
  world.CreateCollider(OnBody(Sphere(desc.position, radius, layer, trigger), body));
  return body;
}

inline BodyId BoxBody(PhysicsWorld& world, const BodyDesc& desc, glm::vec3 size, int layer = 0) {
  const BodyId body = world.CreateBody(desc);
  world.CreateCollider(OnBody(Box(desc.position, size, layer), body));
  return body;
}

inline glm::quat AngleAxis(float degrees, glm::vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

}  // namespace skyrend::testing_physics
