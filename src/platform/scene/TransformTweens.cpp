/*
 * Animates a scene object's position, rotation or local scale by pairing a getter and a setter
 * with an end value and a duration. Moves, rotations and scales go through HandleTween. The two
 * jumps call the tween manager of the object's world directly, so they attach the target and the
 * liveness link themselves. Their callbacks hold a handle rather than a reference, because the
 * tween runs on after the factory method has returned and the object may go first.
 */
#include "platform/scene/TransformTweens.h"

#include "platform/scene/HandleTween.h"

namespace skyrend {

namespace {
TweenManager& Manager(SceneObject& o) {
  return o.GetWorld().Tweens();
}
}  // namespace

Tween& TransformTweens::Move(SceneObject& o, const glm::vec3& end, float duration) {
  return HandleTween<glm::vec3>(
      o, end, duration, [](SceneObject& s) { return s.Position(); },
      [](SceneObject& s, glm::vec3 v) { s.SetPosition(v); });
}

// The setter reads the vector afresh on each write and replaces one axis, so tweens on different
// axes of one object can run together. With the object at (1, 2, 3), a MoveX step to 5 writes (5,
// 2, 3).
#define SKYREND_AXIS_TWEEN(NAME, GET, SET, AXIS)                            \
  Tween& TransformTweens::NAME(SceneObject& o, float end, float duration) { \
    return HandleTween<float>(                                              \
        o, end, duration, [](SceneObject& s) { return s.GET().AXIS; },      \
        [](SceneObject& s, float v) {                                       \
          glm::vec3 p = s.GET();                                            \
          p.AXIS = v;                                                       \
          s.SET(p);                                                         \
        });                                                                 \
  }
SKYREND_AXIS_TWEEN(MoveX, Position, SetPosition, x)
SKYREND_AXIS_TWEEN(MoveY, Position, SetPosition, y)
SKYREND_AXIS_TWEEN(MoveZ, Position, SetPosition, z)
SKYREND_AXIS_TWEEN(LocalMoveX, LocalPosition, SetLocalPosition, x)
SKYREND_AXIS_TWEEN(LocalMoveY, LocalPosition, SetLocalPosition, y)
SKYREND_AXIS_TWEEN(LocalMoveZ, LocalPosition, SetLocalPosition, z)
#undef SKYREND_AXIS_TWEEN

Tween& TransformTweens::LocalMove(SceneObject& o, const glm::vec3& end, float duration) {
  return HandleTween<glm::vec3>(
      o, end, duration, [](SceneObject& s) { return s.LocalPosition(); },
      [](SceneObject& s, glm::vec3 v) { s.SetLocalPosition(v); });
}

Tween& TransformTweens::Rotate(SceneObject& o, const glm::quat& end, float duration) {
  return HandleTween<glm::quat>(
      o, end, duration, [](SceneObject& s) { return s.Rotation(); },
      [](SceneObject& s, glm::quat v) { s.SetRotation(v); });
}

Tween& TransformTweens::LocalRotate(SceneObject& o, const glm::quat& end, float duration) {
  return HandleTween<glm::quat>(
      o, end, duration, [](SceneObject& s) { return s.LocalRotation(); },
      [](SceneObject& s, glm::quat v) { s.SetLocalRotation(v); });
}

Tween& TransformTweens::Scale(SceneObject& o, const glm::vec3& end, float duration) {
  return HandleTween<glm::vec3>(
      o, end, duration, [](SceneObject& s) { return s.LocalScale(); },
      [](SceneObject& s, glm::vec3 v) { s.SetLocalScale(v); });
}

// Uniform form: an end of 2 becomes (2, 2, 2).
Tween& TransformTweens::Scale(SceneObject& o, float end, float duration) {
  return Scale(o, glm::vec3(end), duration);
}

Tween& TransformTweens::Jump(SceneObject& o, const glm::vec3& end, float jumpPower, int numJumps,
                             float duration) {
  // Captured by value, so each callback carries its own handle and none refers to this stack
  // frame.
  Handle<SceneObject> h(&o);
  return Manager(o)
      .Jump([h] { return h->Position(); }, [h](glm::vec3 v) { h->SetPosition(v); }, end, jumpPower, numJumps,
            duration)
      .SetTarget(&o)
      .SetLink([h] { return static_cast<bool>(h); });
}

Tween& TransformTweens::LocalJump(SceneObject& o, const glm::vec3& end, float jumpPower, int numJumps,
                                  float duration) {
  // Same wiring as Jump, but the end point is read in the parent's space, so the arc follows a
  // parent that moves meanwhile.
  Handle<SceneObject> h(&o);
  return Manager(o)
      .Jump([h] { return h->LocalPosition(); }, [h](glm::vec3 v) { h->SetLocalPosition(v); }, end, jumpPower,
            numJumps, duration)
      .SetTarget(&o)
      .SetLink([h] { return static_cast<bool>(h); });
}

}  // namespace skyrend
