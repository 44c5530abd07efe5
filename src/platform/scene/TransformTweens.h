/*
 * Declares static factories that take an object, an end value and a duration, and return the tween
 * by reference so that the caller can configure it further. The Local variants work in the
 * parent's space and the others in world space, except that both Scale overloads drive the local
 * scale.
 */
#pragma once
// Tweens of a scene object's transform. Each tween's target is the object, so it dies with it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/Tween.h"

namespace skyrend {

class SceneObject;

struct TransformTweens {
  static Tween& Move(SceneObject& o, const glm::vec3& end, float duration);
  // Changes one axis and leaves the other two at whatever they are at each step.
  static Tween& MoveX(SceneObject& o, float end, float duration);
  static Tween& MoveY(SceneObject& o, float end, float duration);
  static Tween& MoveZ(SceneObject& o, float end, float duration);
  static Tween& LocalMove(SceneObject& o, const glm::vec3& end, float duration);
  static Tween& LocalMoveX(SceneObject& o, float end, float duration);
  static Tween& LocalMoveY(SceneObject& o, float end, float duration);
  static Tween& LocalMoveZ(SceneObject& o, float end, float duration);
  // Shortest way round.
  static Tween& Rotate(SceneObject& o, const glm::quat& end, float duration);
  static Tween& LocalRotate(SceneObject& o, const glm::quat& end, float duration);
  static Tween& Scale(SceneObject& o, const glm::vec3& end, float duration);
  // Same end value on the three axes.
  static Tween& Scale(SceneObject& o, float end, float duration);
  static Tween& Jump(SceneObject& o, const glm::vec3& end, float jumpPower, int numJumps, float duration);
  static Tween& LocalJump(SceneObject& o, const glm::vec3& end, float jumpPower, int numJumps,
                          float duration);
};

}  // namespace skyrend
