/*
 * Performs one frame of search and turn on a direction the caller owns, and tells the caller
 * through the Outcome which way it went. Only _lastTarget is kept between steps.
 */
#include "monsters/HelicopterChase.h"

#include <glm/geometric.hpp>

#include "monsters/HelicopterSearch.h"
#include "monsters/Monster.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

HelicopterChase::Outcome HelicopterChase::Step(Monster& monster, LayerBits mask, float aimLength,
                                               float rotationSpeed, float dt, glm::vec2& direction) {
  // A dead monster looks for nobody: searching is the costly part of a brain's frame.
  if (!monster.IsAlive()) {
    _lastTarget = nullptr;
    return Outcome::NoHelicopter;
  }
  _lastTarget = HelicopterSearch::Find(monster, mask);
  if (!_lastTarget) return Outcome::NoHelicopter;
  // Tested after the search, so LastTarget() stays current during an attack.
  if (monster.Attacking()) return Outcome::Attacking;
  const glm::vec3 v = monster.Helicopter()->HealthObject().Position() - monster.Owner().Position();
  const glm::vec2 flat(v.x, v.z);
  const float length = glm::length(flat);
  const glm::vec2 aim = length > 0 ? flat / length * aimLength : glm::vec2(0.0f);
  // With rotationSpeed 10 and dt 0.02, a fifth of the gap closes.
  direction += (aim - direction) * MathUtil::Clamp01(dt * rotationSpeed);
  return Outcome::Turned;
}

}  // namespace skyrend
