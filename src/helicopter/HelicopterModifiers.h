#pragma once
// The helicopter's four upgrade tracks (health, damage, cargo, speed) and the steps bought on each. It turns
// base stats into upgraded ones, prices the next step of each track, gives the materials and scale addends
// that show the upgrades, and derives the overall experience level. One asset is shared by the helicopter,
// its flight controller and the upgrade menu; the bought levels are saved and read back when the asset is
// enabled.
#include <vector>

#include "helicopter/Modifier.h"
#include "platform/Event.h"
#include "platform/content/DataAsset.h"
#include "platform/content/MaterialAsset.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class PrefsStore;

using MaterialRef = Handle<MaterialAsset>;
using MaterialModifier = Modifier<float, MaterialRef>;
using CargoModifier = Modifier<int, float>;
using SpeedModifier = Modifier<float, float>;

class HelicopterModifiers final : public DataAsset {
 public:
  // Steps bought; level L means the step at index L - 1 is current, 0 means base stats. Setting a new value
  // saves it and raises LevelChanged, then Changed.
  int HealthLevel() const { return _healthLevel; }
  void SetHealthLevel(int level);
  int DamageLevel() const { return _damageLevel; }
  void SetDamageLevel(int level);
  int CargoLevel() const { return _cargoLevel; }
  void SetCargoLevel(int level);
  int SpeedLevel() const { return _speedLevel; }
  void SetSpeedLevel(int level);

  // The price of the next step; -1 once the track is fully upgraded.
  int HealthPrice() const;
  int DamagePrice() const;
  int CargoPrice() const;
  int SpeedPrice() const;

  // The current step's material, else the base material.
  MaterialAsset* HealthVisual() const;
  MaterialAsset* DamageVisual() const;
  // The current step's scale addend, 0 without a current step.
  float CargoVisual() const;
  float SpeedVisual() const;

  float TransformHealth(float value) const;
  float TransformDamage(float value) const;
  int TransformCargo(int value) const;
  float TransformSpeed(float value) const;
  float TransformNextLevelHealth(int value) const;
  float TransformNextLevelDamage(float value) const;
  int TransformNextLevelCargo(int value) const;
  float TransformNextLevelSpeed(float value) const;

  float CurrentExperience() const;
  // The experience gained inside the current overall level.
  float CurrentExperienceMapped() const;
  int CurrentLevel() const;

  Event<> LevelChanged;
  Event<> Changed;

  static void Describe(TypeBuilder<HelicopterModifiers>& type);

 protected:
  void OnEnable() override;

 private:
  float TransformHealth(float value, int index) const;
  float TransformDamage(float value, int index) const;
  int TransformCargo(int value, int index) const;
  float TransformSpeed(float value, int index) const;
  // Index of the last threshold reached, -1 when none is.
  int ReachedThreshold(float experience) const;
  void SetLevel(int& level, int value, const char* key);
  void OnLevelsChanged();
  PrefsStore* Prefs() const;

  MaterialRef _baseHealthVisual;
  MaterialRef _baseDamageVisual;
  std::vector<MaterialModifier> _healthValues;
  std::vector<MaterialModifier> _damageValues;
  std::vector<CargoModifier> _cargoValues;
  std::vector<SpeedModifier> _speedValues;
  std::vector<float> _levels;

  int _healthLevel = 0;
  int _damageLevel = 0;
  int _cargoLevel = 0;
  int _speedLevel = 0;
};

}  // namespace skyrend
