#pragma once
// Counts the player's kills per monster kind, for the roster's result card. Placed on a monster (its template
// or a level's placement); every death the player causes adds one to its kind's count in the preference
// store, under the kind's id followed by "_kills".
#include <string>

#include "core/DamageSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class Monster;
class PrefsStore;
namespace models {
class MonsterInformation;
}

class KillCounter final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(KillCounter)

  static constexpr const char* KillsKeySuffix = "_kills";

  static std::string KillsKey(const models::MonsterInformation& information);
  static int Kills(PrefsStore& prefs, const models::MonsterInformation& information);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnMonsterDied(Monster& monster, DamageSource source);

  Handle<Monster> _monster;
  // The key of the kind last counted, built once: a death must not build strings.
  std::string _killsKey;
  const models::MonsterInformation* _keyFor = nullptr;
};

}  // namespace skyrend
