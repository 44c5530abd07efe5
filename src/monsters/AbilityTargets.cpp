#include "monsters/AbilityTargets.h"

#include "monsters/IMonsterAbility.h"
#include "monsters/Monster.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

Monster* LiveMonsterOf(const Collider* candidate, const Collider* self) {
  if (!candidate || candidate == self) return nullptr;
  Monster* monster = candidate->Owner().GetComponent<Monster>();
  return monster && monster->IsAlive() ? monster : nullptr;
}

void StrikeDown(IMonsterAbility& ability, Monster& monster, Collider& collider) {
  monster.Kill(DamageSource::Player);
  // A monster that shrugged the strike off (one celebrating a win) was not struck down.
  if (!monster.IsAlive()) ability.Killed.Raise(collider.Owner());
}

}  // namespace skyrend
