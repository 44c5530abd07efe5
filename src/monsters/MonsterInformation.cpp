/*
 * Answers whether a kind of monster is unlocked, records the unlock and describes the asset's
 * fields. Reading and writing share one key and one way to the preference store, which yields
 * nothing until the asset is loaded.
 */
#include "monsters/MonsterInformation.h"

#include "core/Constants.h"
#include "core/SavedValue.h"
#include "platform/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/World.h"

namespace skyrend::models {

bool MonsterInformation::IsUnlocked() const {
  // A forced unlock wins before the store is looked at, so it holds without a store and whatever
  // the saved flag says.
  if (_forceUnlocked) return true;
  PrefsStore* prefs = Prefs();
  // Any value but 0 counts as unlocked; without a store the monster is locked.
  return prefs && ReadSavedInt(*prefs, UnlockedKey(), 0, INT_MIN, INT_MAX, _unlockWarned) != 0;
}

void MonsterInformation::Unlock() {
  PrefsStore* prefs = Prefs();
  if (!prefs) {
    Log::Error("'{}' cannot be unlocked: there is no preference store", AssetName());
    return;
  }
  prefs->SetInt(UnlockedKey(), 1);
}

std::string MonsterInformation::UnlockedKey() const {
  // Built from the id, not the display name: renaming a monster keeps its unlock, while changing
  // its id leaves the saved flag behind.
  return InternalID() + Constants::MonsterUnlockedKeySuffix;
}

// Validation and tools load assets without a store; they read nothing saved.
PrefsStore* MonsterInformation::Prefs() const {
  return IsLoaded() ? GetWorld().Service<PrefsStore>() : nullptr;
}

void MonsterInformation::Describe(TypeBuilder<MonsterInformation>& type) {
  DataAssetWithID::DescribeId(type);
  // The health check is written as a negated comparison so that NaN is reported too; exactly 0
  // passes.
  type.Field("MonsterTemplate", &MonsterInformation::_monsterTemplate)
      .Field("Name", &MonsterInformation::_name)
      .Field("HP", &MonsterInformation::_hp)
      .Field("Damage", &MonsterInformation::_damage)
      .Field("MovementSpeed", &MonsterInformation::_movementSpeed)
      .Field("AttackArea", &MonsterInformation::_attackArea)
      .Field("AttackAngle", &MonsterInformation::_attackAngle)
      .Field("ForceUnlocked", &MonsterInformation::_forceUnlocked)
      .Field("Price", &MonsterInformation::_price)
      .Field("ViewArea", &MonsterInformation::_viewArea)
      .Check([](const MonsterInformation& m, CheckContext& c) {
        // Negative health would make a monster that no missile can bring down to 0.
        if (!(m._hp >= 0)) c.Problem("HP", "a monster's health must not be below 0");
      });
}

}  // namespace skyrend::models
