#pragma once
// Arms that stretch for a while: they grow, stay long for the duration (the attack reaches further
// meanwhile) and shrink back to the size they had when the move began.
#include <glm/vec3.hpp>
#include <vector>

#include "monsters/IMonsterAbility.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class LongArmsAbility : public Behaviour, public IMonsterAbility {
 public:
  SKYREND_COMPONENT_NAME(LongArmsAbility)

  float Cooldown() const override { return _cooldown + _duration; }
  bool CanUse() const override { return true; }
  void Initialize(models::MonsterInformation*, LayerBits) override {}
  void Use() override;
  float TransformSpeed(float speed) const override { return speed; }
  float TransformReceivedDamage(float damage) const override { return damage; }
  float TransformRange(float range) const override { return _isUse ? _rangeMultiplier * range : range; }

  bool IsUse() const { return _isUse; }

  static void Describe(TypeBuilder<LongArmsAbility>& type);

 private:
  std::vector<Handle<SceneObject>> _arms;
  float _animationDuration = 0.5f;
  float _cooldown = 2.0f;
  float _duration = 3.0f;
  float _rangeMultiplier = 1.5f;
  glm::vec3 _scaleMultiplier{1.0f, 1.0f, 1.0f};
  bool _isUse = false;
};

}  // namespace skyrend
