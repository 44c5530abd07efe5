#include "monsters/BossAI.h"

#include "platform/content/TypeBuilder.h"

namespace skyrend {

void BossAI::OnFrame(float dt) {
  if (_isLocked) return;
  if (_chase.Step(TheMonster(), _helicopterLayerMask, AimLength, RotationSpeed, dt, _direction) ==
      HelicopterChase::Outcome::Attacking)
    return;
  _propThrowed.Raise();
}

void BossAI::OnMonsterDied() {
  _chase.Forget();
}

void BossAI::Describe(TypeBuilder<BossAI>& type) {
  type.Field("_helicopterLayerMask", &BossAI::_helicopterLayerMask);
}

}  // namespace skyrend
