#pragma once
// One kind of monster: the template it is made from, its display name, combat numbers, roster price and
// whether the player has unlocked it (saved under the asset's id followed by "_unlocked").
#include <string>

#include "monsters/DataAssetWithID.h"
#include "platform/content/TemplateRef.h"

namespace skyrend {
class PrefsStore;
}

namespace skyrend::models {

class MonsterInformation final : public DataAssetWithID {
 public:
  const TemplateRef& MonsterTemplate() const { return _monsterTemplate; }
  const std::string& Name() const { return _name; }
  float HP() const { return _hp; }
  float Damage() const { return _damage; }
  float MovementSpeed() const { return _movementSpeed; }
  float AttackArea() const { return _attackArea; }
  float AttackAngle() const { return _attackAngle; }
  int Price() const { return _price; }
  float ViewArea() const { return _viewArea; }

  bool IsUnlocked() const;
  // Writes the flag; the store saves on its own schedule.
  void Unlock();

  static void Describe(TypeBuilder<MonsterInformation>& type);

 private:
  std::string UnlockedKey() const;
  PrefsStore* Prefs() const;

  TemplateRef _monsterTemplate;
  std::string _name = "<UNKNOWN>";
  float _hp = 1;
  float _damage = 1;
  float _movementSpeed = 1;
  float _attackArea = 1;
  float _attackAngle = 25;
  bool _forceUnlocked = false;
  // The roster asks again and again; a bad saved flag is reported once.
  mutable bool _unlockWarned = false;
  int _price = 100;
  float _viewArea = 1;
};

}  // namespace skyrend::models
