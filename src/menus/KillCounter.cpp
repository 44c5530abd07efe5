/*
 * Collects the player's kills in memory as a batch that belongs to one monster kind, and adds the
 * batch to the stored count in Flush. When the monster's kind changes, OnEnable and OnMonsterDied
 * both flush the old batch before CountFor switches the key.
 */
#include "menus/KillCounter.h"

#include "core/SavedValue.h"
#include "monsters/Monster.h"
#include "monsters/MonsterInformation.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

namespace {
int ReadKills(PrefsStore& prefs, const std::string& key) {
  return ReadSavedCount(prefs, key);
}
}  // namespace

std::string KillCounter::KillsKey(const models::MonsterInformation& information) {
  return information.InternalID() + KillsKeySuffix;
}

int KillCounter::Kills(World& world, const models::MonsterInformation& information) {
  // A disabled counter has written its kills already.
  for (KillCounter* counter : world.FindObjectsOfType<KillCounter>()) counter->Flush();
  PrefsStore* prefs = world.Service<PrefsStore>();
  return prefs ? ReadKills(*prefs, KillsKey(information)) : 0;
}

// Adds to what the store holds now instead of writing a total of its own, so several counters of
// one kind do not overwrite each other: 5 stored and 3 pending become 8.
void KillCounter::Flush() {
  if (_pendingKills == 0) return;
  PrefsStore* prefs = GetWorld().Service<PrefsStore>();
  if (!prefs) return;
  prefs->SetInt(_killsKey, SaturatingAdd(ReadKills(*prefs, _killsKey), _pendingKills));
  _pendingKills = 0;
}

void KillCounter::OnFrame(float) {
  if (_pendingKills > 0 && GetWorld().Time().time - _pendingSince >= FlushInterval) Flush();
}

void KillCounter::OnCreate() {
  _monster = Owner().GetComponent<Monster>();
}

void KillCounter::OnEnable() {
  Monster* m = _monster.Get();
  if (!m) return;
  m->Died.Subscribe(this, &KillCounter::OnMonsterDied);
  // A monster may have no kind yet at this point; the first counted death then sets it.
  const models::MonsterInformation* information = m->Information();
  if (information && information != _pendingFor) {
    Flush();
    CountFor(*information);
  }
}

// Callers flush first: this replaces the key and drops whatever is still pending.
void KillCounter::CountFor(const models::MonsterInformation& information) {
  _pendingFor = &information;
  _killsKey = KillsKey(information);
  _pendingKills = 0;  // left over only when there was no store to keep them in
}

void KillCounter::OnDisable() {
  if (Monster* m = _monster.Get()) m->Died.Unsubscribe(this, &KillCounter::OnMonsterDied);
  Flush();
}

void KillCounter::OnApplicationPause(bool) {
  Flush();
}

void KillCounter::OnApplicationQuit() {
  Flush();
}

void KillCounter::OnMonsterDied(Monster& monster, DamageSource source) {
  // Deaths the player did not cause are not the player's kills.
  if (source != DamageSource::Player) return;
  const models::MonsterInformation* information = monster.Information();
  if (!information) return;
  if (_pendingFor != information) {
    Flush();  // the kills counted so far belong to the kind the monster was
    CountFor(*information);
  }
  // Only the first kill of a batch starts the clock, so a steady run of kills cannot keep putting
  // the write off: kills at 2 s and 9 s are both due at 12 s.
  if (_pendingKills == 0) _pendingSince = GetWorld().Time().time;
  _pendingKills = SaturatingAdd(_pendingKills, 1);
}

}  // namespace skyrend
