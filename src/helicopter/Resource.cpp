#include "helicopter/Resource.h"

#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/World.h"

namespace skyrend {

void Resource::Attract(SceneObject& target) {
  if (_attractTarget) return;
  _attractTarget = &target;
}

void Resource::Consume() {
  _isConsumed = true;
  GetWorld().System<TemplatePool>().Release(Owner());
}

void Resource::OnReused() {
  _attractTarget.Reset();
  _speed = 0.0f;
  _isConsumed = false;
  ++_drop;
}

void Resource::OnCreate() {
  _rigidbody = Owner().GetComponent<Rigidbody>();
}

void Resource::OnFrame(float dt) {
  // A target that is gone leaves the box where it is.
  SceneObject* target = _attractTarget.Get();
  if (!target) return;
  _speed = MathUtil::LerpClamped(_speed, SpeedMultiplier, dt * SpeedAccelerationMultiplier);
  Rigidbody* body = _rigidbody.Get();
  const glm::vec3 from = body ? body->Position() : Owner().Position();
  const glm::vec3 to = MathUtil::MoveTowards(from, target->Position(), _speed * dt);
  // Stepped with the frame, not the physics: the box is placed at once so the transform and the body agree
  // within the frame.
  if (body)
    body->SetPosition(to);
  else
    Owner().SetPosition(to);
}

}  // namespace skyrend
