#pragma once
// The training dummy of the first level: it neither moves, takes damage nor reaches anything.
#include "monsters/IMonsterAbility.h"
#include "platform/scene/Behaviour.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class TutorialAbility : public Behaviour, public IMonsterAbility {
 public:
  SKYREND_COMPONENT_NAME(TutorialAbility)

  float Cooldown() const override { return 0.0f; }
  bool CanUse() const override { return false; }
  void Initialize(models::MonsterInformation*, LayerBits) override {}
  void Use() override {}
  float TransformSpeed(float) const override { return 0.0f; }
  float TransformReceivedDamage(float) const override { return 0.0f; }
  float TransformRange(float) const override { return 0.0f; }

  static void Describe(TypeBuilder<TutorialAbility>&) {}
};

}  // namespace skyrend
