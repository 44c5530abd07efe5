#pragma once
// Counts the player's kills per monster kind, for the roster's result card. Placed on a monster (its template
// or a level's placement); every death the player causes adds one to its kind's count, saved in the
// preference store under the kind's id followed by "_kills".
//
// A store write costs the frame a few allocations inside SQLite, so a death only counts in memory; the count
// is written when the counter is disabled or destroyed (a level change or scene unload does both), when the
// application pauses or quits, before Kills reads it, and at the latest FlushInterval seconds of play after
// the first kill it has not written, so a crash loses no more than that.
#include <string>

#include "core/DamageSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class Monster;
class World;
namespace models {
class MonsterInformation;
}

class KillCounter final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(KillCounter)

  static constexpr const char* KillsKeySuffix = "_kills";
  // Seconds of game time a counted kill may wait in memory.
  static constexpr double FlushInterval = 10.0;

  static std::string KillsKey(const models::MonsterInformation& information);
  // The kind's count, with every kill that the world's counters hold in memory written first.
  static int Kills(World& world, const models::MonsterInformation& information);

  // Kills counted and not yet written to the store.
  int PendingKills() const { return _pendingKills; }
  // Writes the kills counted so far; without a store they stay counted.
  void Flush();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame(float dt) override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void OnMonsterDied(Monster& monster, DamageSource source);
  void CountFor(const models::MonsterInformation& information);

  Handle<Monster> _monster;
  // The kind the pending kills belong to and its key, built when the counter is enabled: a death must not
  // build strings, and the key outlives the kind's asset if the content goes first.
  const models::MonsterInformation* _pendingFor = nullptr;
  std::string _killsKey;
  int _pendingKills = 0;
  // Game time of the first kill not yet written.
  double _pendingSince = 0;
};

}  // namespace skyrend
