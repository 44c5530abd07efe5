#include "menus/KillCounter.h"

#include "monsters/Monster.h"
#include "monsters/MonsterInformation.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

std::string KillCounter::KillsKey(const models::MonsterInformation& information) {
  return information.InternalID() + KillsKeySuffix;
}

int KillCounter::Kills(PrefsStore& prefs, const models::MonsterInformation& information) {
  return prefs.GetInt(KillsKey(information), 0);
}

void KillCounter::OnCreate() {
  _monster = Owner().GetComponent<Monster>();
}

void KillCounter::OnEnable() {
  if (Monster* m = _monster.Get()) m->Died.Subscribe(this, &KillCounter::OnMonsterDied);
}

void KillCounter::OnDisable() {
  if (Monster* m = _monster.Get()) m->Died.Unsubscribe(this, &KillCounter::OnMonsterDied);
}

void KillCounter::OnMonsterDied(Monster& monster, DamageSource source) {
  // Deaths the player did not cause are not the player's kills.
  if (source != DamageSource::Player) return;
  const models::MonsterInformation* information = monster.Information();
  PrefsStore* prefs = GetWorld().Service<PrefsStore>();
  if (!information || !prefs) return;
  if (_keyFor != information) {
    _killsKey = KillsKey(*information);
    _keyFor = information;
  }
  prefs->SetInt(_killsKey, prefs->GetInt(_killsKey, 0) + 1);
}

}  // namespace skyrend
