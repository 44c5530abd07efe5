/*
 * Runs one countdown that serves three waits: the first delay, the ability's cooldown after a use,
 * and the short poll interval after a refusal. The countdown stands still while the monster is
 * dead or has no information yet.
 */
#include "monsters/AbilityUser.h"

#include "monsters/Monster.h"
#include "platform/content/CheckContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

void AbilityUser::OnStart() {
  _monster = Owner().GetComponent<Monster>();
  _wait = _firstDelay;
}

void AbilityUser::OnFrame(float dt) {
  IMonsterAbility* ability = _ability.Get();
  Monster* monster = _monster.Get();
  if (!ability || !monster || !monster->IsAlive()) return;
  // A spawned monster is given its information after it is made; the moves read it in their queries.
  if (!_initialized) {
    if (!monster->Information()) return;
    ability->Initialize(monster->Information(), _monstersLayerMask);
    _initialized = true;
  }
  _wait -= dt;
  if (_wait > 0) return;
  if (!ability->CanUse()) {
    _wait = PollInterval;
    return;
  }
  ability->Use();
  ++_uses;
  // The wait is replaced, not added to, so overshoot is dropped: 0.01 left and a frame of 0.03
  // still lead to a full cooldown.
  _wait = ability->Cooldown();
}

void AbilityUser::Describe(TypeBuilder<AbilityUser>& type) {
  type.Field("_ability", &AbilityUser::_ability)
      .Field("_monstersLayerMask", &AbilityUser::_monstersLayerMask)
      .Field("_firstDelay", &AbilityUser::_firstDelay)
      .Check([](const AbilityUser&, CheckContext& c) {
        if (!c.Authored("_ability")) c.Problem("_ability", "names no ability to use");
      });
}

}  // namespace skyrend
