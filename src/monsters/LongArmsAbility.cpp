#include "monsters/LongArmsAbility.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TransformTweens.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSequence.h"

namespace skyrend {

void LongArmsAbility::Use() {
  _isUse = true;
  TweenSequence& sequence = GetWorld().Tweens().Sequence();
  sequence.SetTarget(this).SetName("long arms");
  // The size to return to is the one at Use; a caller honouring Cooldown always finds the arms at rest.
  std::vector<std::pair<SceneObject*, glm::vec3>> rest;
  // The grow phase lasts its full time also without arms, so the reach stays long for as long.
  sequence.AppendInterval(_animationDuration);
  for (const Handle<SceneObject>& arm : _arms) {
    SceneObject* a = arm.Get();
    if (!a) continue;
    rest.emplace_back(a, a->LocalScale());
    sequence.Insert(0.0f, TransformTweens::Scale(*a, a->LocalScale() * _scaleMultiplier, _animationDuration));
  }
  sequence.AppendInterval(_duration);
  sequence.AppendCallback([this] { _isUse = false; });
  const float back = _animationDuration + _duration;
  for (auto& [arm, scale] : rest)
    sequence.Insert(back, TransformTweens::Scale(*arm, scale, _animationDuration));
}

void LongArmsAbility::Describe(TypeBuilder<LongArmsAbility>& type) {
  type.Field("_arms", &LongArmsAbility::_arms)
      .Field("_animationDuration", &LongArmsAbility::_animationDuration)
      .Field("_cooldown", &LongArmsAbility::_cooldown)
      .Field("_duration", &LongArmsAbility::_duration)
      .Field("_rangeMultiplier", &LongArmsAbility::_rangeMultiplier)
      .Field("_scaleMultiplier", &LongArmsAbility::_scaleMultiplier);
}

}  // namespace skyrend
