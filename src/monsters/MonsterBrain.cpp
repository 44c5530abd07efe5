/*
 * Ties a brain to the Monster on its own object and passes that monster's death on to
 * OnMonsterDied, listening only while the brain is enabled.
 */
#include "monsters/MonsterBrain.h"

#include "monsters/Monster.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

void MonsterBrain::OnCreate() {
  _monster = Owner().GetComponent<Monster>();
}

void MonsterBrain::OnEnable() {
  if (Monster* m = _monster.Get()) m->Died.Subscribe(this, &MonsterBrain::OnDied);
}

void MonsterBrain::OnDisable() {
  if (Monster* m = _monster.Get()) m->Died.Unsubscribe(this, &MonsterBrain::OnDied);
}

void MonsterBrain::OnDied(Monster&, DamageSource) {
  OnMonsterDied();
}

}  // namespace skyrend
