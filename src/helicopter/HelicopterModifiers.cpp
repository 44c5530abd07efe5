/*
 * Each track is one level number, and the getters turn it into an index: level - 1 for the step in
 * force, the level itself for the next one on sale. They hand that index to a few shared
 * templates, which differ in what they return when no step lies there. The setters meet in
 * SetLevel, which stores the level, writes it to the preferences and raises the events. OnEnable
 * fills the levels from the same keys without raising anything. The overall level is never stored;
 * it is worked out from the four tracks on each call.
 */
#include "helicopter/HelicopterModifiers.h"

#include "core/Constants.h"
#include "core/SavedValue.h"
#include "platform/Log.h"
#include "platform/content/ContentLimits.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/World.h"

namespace skyrend {

namespace {
// Null covers both ends of a track: index -1 from an unbought track and index size() from a
// finished one. The pointer leads into the vector, so it must not outlive a change to it.
template <class M>
const M* StepAt(const std::vector<M>& steps, int index) {
  return index >= 0 && index < static_cast<int>(steps.size()) ? &steps[static_cast<size_t>(index)] : nullptr;
}

// Beyond the last step the last step's bonus holds.
template <class M, class V>
V Transform(const std::vector<M>& steps, V value, int index) {
  // The empty test has to come before the clamp, which would otherwise turn the index into -1 and
  // read outside the vector.
  if (index < 0 || steps.empty()) return value;
  if (index >= static_cast<int>(steps.size())) index = static_cast<int>(steps.size()) - 1;
  // Only one step is added, so a step's value is the total bonus at that level, not an increment.
  // With steps 1, 2, 4 and a base of 3, index 1 gives 5, and index 7 is clamped to 2 and gives 7.
  return value + steps[static_cast<size_t>(index)].Value();
}

// Callers pass the level unshifted. With three steps, levels 0 to 2 find a price and level 3 gives
// -1, which stays distinct from a step priced 0.
template <class M>
int PriceAt(const std::vector<M>& steps, int index) {
  const M* step = StepAt(steps, index);
  return step ? step->Price() : -1;
}

// A step without a material shows the base one, not that of the step before it.
MaterialAsset* MaterialOr(const std::vector<MaterialModifier>& steps, int index, const MaterialRef& base) {
  const MaterialModifier* step = StepAt(steps, index);
  if (step && step->Visual()) return step->Visual().Get();
  return base.Get();
}

// Unlike Transform, an index past the end counts as 0 here instead of holding the last step.
template <class M>
float ExperienceAt(const std::vector<M>& steps, int index) {
  const M* step = StepAt(steps, index);
  return step ? step->Experience() : 0.0f;
}
}  // namespace

// --- track levels
// --------------------------------------------------------------------------------------------

void HelicopterModifiers::SetHealthLevel(int level) {
  SetLevel(_healthLevel, level, Constants::HealthLevelKey);
}
void HelicopterModifiers::SetDamageLevel(int level) {
  SetLevel(_damageLevel, level, Constants::DamageLevelKey);
}
void HelicopterModifiers::SetCargoLevel(int level) {
  SetLevel(_cargoLevel, level, Constants::CargoLevelKey);
}
void HelicopterModifiers::SetSpeedLevel(int level) {
  SetLevel(_speedLevel, level, Constants::SpeedLevelKey);
}

// The level is a reference to the track's own field and is assigned before the events go out, so a
// listener that reads back prices or stats gets the new ones.
void HelicopterModifiers::SetLevel(int& level, int value, const char* key) {
  // Setting the present level again neither writes nor notifies, so a listener may repeat the same
  // value without starting another round.
  if (level == value) return;
  level = value;
  // Without a store the new level still counts for this session and is still announced; only the
  // saving is lost.
  if (PrefsStore* prefs = Prefs())
    prefs->SetInt(key, value);
  else
    Log::Error("upgrade level {} = {} not saved: there is no preference store", key, value);
  OnLevelsChanged();
}

void HelicopterModifiers::OnLevelsChanged() {
  LevelChanged.Raise();
  Changed.Raise();
}

// --- prices and visuals
// --------------------------------------------------------------------------------------

int HelicopterModifiers::HealthPrice() const {
  return PriceAt(_healthValues, _healthLevel);
}
int HelicopterModifiers::DamagePrice() const {
  return PriceAt(_damageValues, _damageLevel);
}
int HelicopterModifiers::CargoPrice() const {
  return PriceAt(_cargoValues, _cargoLevel);
}
int HelicopterModifiers::SpeedPrice() const {
  return PriceAt(_speedValues, _speedLevel);
}

MaterialAsset* HelicopterModifiers::HealthVisual() const {
  return MaterialOr(_healthValues, _healthLevel - 1, _baseHealthVisual);
}
MaterialAsset* HelicopterModifiers::DamageVisual() const {
  return MaterialOr(_damageValues, _damageLevel - 1, _baseDamageVisual);
}
float HelicopterModifiers::CargoVisual() const {
  const CargoModifier* step = StepAt(_cargoValues, _cargoLevel - 1);
  return step ? step->Visual() : 0.0f;
}
float HelicopterModifiers::SpeedVisual() const {
  const SpeedModifier* step = StepAt(_speedValues, _speedLevel - 1);
  return step ? step->Visual() : 0.0f;
}

// --- stat transforms
// -----------------------------------------------------------------------------------------

float HelicopterModifiers::TransformHealth(float value) const {
  return TransformHealth(value, _healthLevel - 1);
}
float HelicopterModifiers::TransformDamage(float value) const {
  return TransformDamage(value, _damageLevel - 1);
}
int HelicopterModifiers::TransformCargo(int value) const {
  return TransformCargo(value, _cargoLevel - 1);
}
float HelicopterModifiers::TransformSpeed(float value) const {
  return TransformSpeed(value, _speedLevel - 1);
}
// Previews the step that HealthPrice sells. On a finished track of three steps, index 3 is clamped
// to 2, so the result equals TransformHealth and shows no further gain.
float HelicopterModifiers::TransformNextLevelHealth(int value) const {
  return TransformHealth(static_cast<float>(value), _healthLevel);
}
float HelicopterModifiers::TransformNextLevelDamage(float value) const {
  return TransformDamage(value, _damageLevel);
}
int HelicopterModifiers::TransformNextLevelCargo(int value) const {
  return TransformCargo(value, _cargoLevel);
}
float HelicopterModifiers::TransformNextLevelSpeed(float value) const {
  return TransformSpeed(value, _speedLevel);
}

float HelicopterModifiers::TransformHealth(float value, int index) const {
  return Transform(_healthValues, value, index);
}
float HelicopterModifiers::TransformDamage(float value, int index) const {
  return Transform(_damageValues, value, index);
}
int HelicopterModifiers::TransformCargo(int value, int index) const {
  return Transform(_cargoValues, value, index);
}
float HelicopterModifiers::TransformSpeed(float value, int index) const {
  return Transform(_speedValues, value, index);
}

// --- experience
// ----------------------------------------------------------------------------------------------

float HelicopterModifiers::CurrentExperience() const {
  // Each track adds only its current step's experience, so those figures are running totals: steps
  // of 10 and 25 at level 2 add 25, not 35.
  return ExperienceAt(_healthValues, _healthLevel - 1) + ExperienceAt(_damageValues, _damageLevel - 1) +
         ExperienceAt(_cargoValues, _cargoLevel - 1) + ExperienceAt(_speedValues, _speedLevel - 1);
}

// Searching from the top finds the highest threshold reached, which relies on the ascending order
// checked in Describe. With thresholds 10 and 30, experience 30 gives 1, 29 gives 0 and 5 gives
// -1.
int HelicopterModifiers::ReachedThreshold(float experience) const {
  for (int i = static_cast<int>(_levels.size()) - 1; i >= 0; --i)
    if (_levels[static_cast<size_t>(i)] <= experience) return i;
  return -1;
}

int HelicopterModifiers::CurrentLevel() const {
  return ReachedThreshold(CurrentExperience()) + 1;
}

// Below the first threshold the whole total is returned. With thresholds 10 and 30, a total of 35
// gives 5 and a total of 7 gives 7.
float HelicopterModifiers::CurrentExperienceMapped() const {
  const float total = CurrentExperience();
  const int i = ReachedThreshold(total);
  return i < 0 ? total : total - _levels[static_cast<size_t>(i)];
}

// --- lifecycle
// -----------------------------------------------------------------------------------------------

void HelicopterModifiers::OnEnable() {
  PrefsStore* prefs = Prefs();
  if (!prefs) return;  // validation and tools: nothing saved to read
  // A level below 0 reads as a finished track and one past the track would sell its last step again.
  auto read = [prefs](const char* key, std::size_t steps) {
    // The upper bound is the step count itself, not one less, because that level means a finished
    // track.
    return ReadSavedInt(*prefs, key, 0, 0, static_cast<int>(steps));
  };
  // The fields are assigned directly, since the setters would save the values just read and raise
  // events during loading.
  _healthLevel = read(Constants::HealthLevelKey, _healthValues.size());
  _damageLevel = read(Constants::DamageLevelKey, _damageValues.size());
  _cargoLevel = read(Constants::CargoLevelKey, _cargoValues.size());
  _speedLevel = read(Constants::SpeedLevelKey, _speedValues.size());
}

// The loaded test comes first, so an asset that is not loaded never asks for a world.
PrefsStore* HelicopterModifiers::Prefs() const {
  return IsLoaded() ? GetWorld().Service<PrefsStore>() : nullptr;
}

void HelicopterModifiers::Describe(TypeBuilder<HelicopterModifiers>& type) {
  type.Field("_baseHealthVisual", &HelicopterModifiers::_baseHealthVisual)
      .Field("_baseDamageVisual", &HelicopterModifiers::_baseDamageVisual)
      .Field("_healthValues", &HelicopterModifiers::_healthValues)
      .Field("_damageValues", &HelicopterModifiers::_damageValues)
      .Field("_cargoValues", &HelicopterModifiers::_cargoValues)
      .Field("_speedValues", &HelicopterModifiers::_speedValues)
      .Field("_levels", &HelicopterModifiers::_levels)
      .Check([](const HelicopterModifiers& m, CheckContext& c) {
        // The stat transforms index into a track as soon as a step is bought.
        if (m._healthValues.empty()) c.Problem("_healthValues", "a track needs at least one step");
        if (m._damageValues.empty()) c.Problem("_damageValues", "a track needs at least one step");
        if (m._cargoValues.empty()) c.Problem("_cargoValues", "a track needs at least one step");
        if (m._speedValues.empty()) c.Problem("_speedValues", "a track needs at least one step");
        // A negative step would take health or damage away for the coins paid.
        for (size_t i = 0; i < m._healthValues.size(); ++i)
          if (!(m._healthValues[i].Value() >= 0))
            c.Problem(fmt::format("_healthValues[{}].Value", i), "a health step must not be below 0");
        // The negated comparison also reports NaN, which a plain test for below 0 would let
        // through.
        for (size_t i = 0; i < m._damageValues.size(); ++i)
          if (!(m._damageValues[i].Value() >= 0))
            c.Problem(fmt::format("_damageValues[{}].Value", i), "a damage step must not be below 0");
        for (size_t i = 0; i < m._cargoValues.size(); ++i)
          if (m._cargoValues[i].Value() < 0 || m._cargoValues[i].Value() > ContentLimits::MaxHoldGain)
            c.Problem(fmt::format("_cargoValues[{}].Value", i),
                      fmt::format("a cargo step adds 0 to {} boxes", ContentLimits::MaxHoldGain));
        // Equal neighbours pass; reaching them raises the overall level by more than one at once.
        for (size_t i = 1; i < m._levels.size(); ++i)
          if (m._levels[i] < m._levels[i - 1])
            c.Problem("_levels[" + std::to_string(i) + "]", "the level thresholds must not go down");
      });
}

}  // namespace skyrend
