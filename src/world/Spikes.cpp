/*
 * Raises and lowers a spike bed through one tween sequence at a time and deals damage from inside
 * that sequence. A trigger-stay call starts the cycle if none is running; the end of the upward
 * move calls the strike, which looks up the colliders in the box afresh instead of using the one
 * that set off the trigger. The stored sequence handle is what links one call to the next.
 */
#include "world/Spikes.h"

#include "core/DamageSource.h"
#include "monsters/Monster.h"
#include "platform/content/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TransformTweens.h"
#include "platform/scene/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSequence.h"

namespace skyrend {

void Spikes::OnCreate() {
  _collider = Owner().GetComponent<BoxCollider>();
  _struck.resize(16);  // room for a crowd on the bed, made before the first strike
}

void Spikes::OnTriggerStay(Collider&) {
  // The closing rest belongs to the sequence, so it blocks a restart too: at the default 0.4 s,
  // strikes come at least 1.6 s apart.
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
  // Without this handle Cycling() would not see the new sequence, and the next stay call would
  // start another over it.
  _lastSequence = cycle.Handle();
}

void Spikes::Strike() {
  BoxCollider* box = _collider.Get();
  if (!box) return;
  SceneObject& self = Owner();
  const glm::vec3 scale = self.LossyScale();
  // The box's offset is scaled but not turned, as the strike has always measured it.
  const glm::vec3 center = self.Position() + scale * box->Center();
  // The query takes half sizes: scale 2 and size 3 give 3 to each side of the centre.
  const glm::vec3 halfExtents = scale * box->Size() * 0.5f;
  PhysicsSystem& physics = GetWorld().System<PhysicsSystem>();
  // Doubling an empty buffer leaves it empty, and a count of 0 would equal its size for ever.
  if (_struck.empty()) _struck.resize(16);
  int count = 0;
  // A full buffer may have left colliders out: ask again with room for twice as many.
  while ((count = physics.OverlapBoxNonAlloc(center, halfExtents, self.Rotation(), _struck,
                                             _monsterLayerMask)) == static_cast<int>(_struck.size()))
    _struck.resize(_struck.size() * 2);
  // Entries from count onwards may be left from an earlier strike and must not be read.
  for (int i = 0; i < count; ++i) {
    if (Monster* monster = _struck[static_cast<std::size_t>(i)]->Owner().GetComponent<Monster>())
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
