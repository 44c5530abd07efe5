#pragma once
// A monster without a special move: never usable, and it changes nothing it is asked to transform.
#include "monsters/IMonsterAbility.h"
#include "platform/scene/Behaviour.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class EmptyAbility : public Behaviour, public IMonsterAbility {
 public:
  SKYREND_COMPONENT_NAME(EmptyAbility)

  float Cooldown() const override { return 0.0f; }
  bool CanUse() const override { return false; }
  void Initialize(models::MonsterInformation*, LayerBits) override {}
  void Use() override {}
  float TransformSpeed(float speed) const override { return speed; }
  float TransformReceivedDamage(float damage) const override { return damage; }
  float TransformRange(float range) const override { return range; }

  static void Describe(TypeBuilder<EmptyAbility>&) {}
};

}  // namespace skyrend
