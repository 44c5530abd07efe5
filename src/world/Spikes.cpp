#include "world/Spikes.h"

#include "core/DamageSource.h"
#include "monsters/Monster.h"
#include "platform/content/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSequence.h"

namespace skyrend {

void Spikes::OnCreate() {
  _collider = Owner().GetComponent<BoxCollider>();
}

void Spikes::OnTriggerStay(Collider&) {
  if (Cycling()) return;
  SceneObject* root = _root.Get();
  if (!root) return;
  TweenSequence& cycle = GetWorld().Tweens().Sequence();
  cycle.SetTarget(this).SetName("spikes");
  cycle
      .Append(TransformTweens::LocalMoveY(*root, 0.0f, _animationDuration)
                  .SetEase(Ease::InExpo)
                  .OnComplete([this] { Strike(); }))
      .AppendInterval(_animationDuration)
      .Append(TransformTweens::LocalMoveY(*root, _disabledVerticalPosition, _animationDuration)
                  .SetEase(Ease::Linear))
      .AppendInterval(_animationDuration);
  _lastSequence = cycle.Handle();
}

void Spikes::Strike() {
  BoxCollider* box = _collider.Get();
  if (!box) return;
  SceneObject& self = Owner();
  const glm::vec3 scale = self.LossyScale();
  // The box's offset is scaled but not turned, as the strike has always measured it.
  const glm::vec3 center = self.Position() + scale * box->Center();
  const glm::vec3 halfExtents = scale * box->Size() * 0.5f;
  for (Collider* c : GetWorld().System<PhysicsSystem>().OverlapBox(center, halfExtents, self.Rotation(),
                                                                   _monsterLayerMask)) {
    if (Monster* monster = c->Owner().GetComponent<Monster>())
      monster->TakeDamage(_damage, DamageSource::Other);
  }
}

void Spikes::Describe(TypeBuilder<Spikes>& type) {
  type.Field("_root", &Spikes::_root)
      .Field("_monsterLayerMask", &Spikes::_monsterLayerMask)
      .Field("_damage", &Spikes::_damage)
      .Field("_disabledVerticalPosition", &Spikes::_disabledVerticalPosition)
      .Field("_animationDuration", &Spikes::_animationDuration);
}

}  // namespace skyrend
