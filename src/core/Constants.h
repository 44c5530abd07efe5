/*
 * Gives one spelling to names that are looked up as text. A wrong letter still compiles and shows
 * up only as a value that is not found, so use the constant instead of retyping its text. Some
 * entries are whole names, while the last two are pieces from which a longer key is built.
 */
#pragma once
// Every persistent key, animation parameter name and shader property name the game uses by name.
namespace skyrend {

struct Constants {
  // Keys of the preference store outlive the run. Changing the text of one leaves the old entry
  // unread: with a new SoftSpentsKey, for example, the purchase count would start again from 0.
  static constexpr const char* ActiveLevelKey = "_activeLevel";
  static constexpr const char* CargoKey = "_cargo";
  static constexpr const char* CargoLevelKey = "_cargoLevel";
  static constexpr const char* DamageLevelKey = "_damageLevel";
  static constexpr const char* HealthLevelKey = "_healthLevel";
  static constexpr const char* SpeedLevelKey = "_speedLevel";
  static constexpr const char* RadarLevelKey = "_radarLevel";
  static constexpr const char* CurrentTaskIndexKey = "_currentTaskIndex";
  static constexpr const char* CurrentTaskKey = "_currentTask";
  // Its absence is what makes a game start record the current day, so removing the entry restarts
  // the count of days.
  static constexpr const char* RegistrationDayKey = "_registrationDay";
  // Raised when the start-up object is created, before the start report reads it.
  static constexpr const char* SessionsCountKey = "_sessionsCount";
  static constexpr const char* SoftSpentsKey = "_softSpents";
  static constexpr const char* WalletCoinsKey = "_walletCoins";
  // The player's settings and comforts.
  static constexpr const char* SoundVolumeKey = "_settingsVolume";
  static constexpr const char* SoundMutedKey = "_settingsMuted";
  static constexpr const char* FullscreenKey = "_settingsFullscreen";
  // Holds the enum's number, so reordering RenderQuality would change the meaning of saved
  // choices.
  static constexpr const char* RenderQualityKey = "_settingsQuality";
  static constexpr const char* HintsShownKey = "_hintsDone";

  static constexpr const char* ColorKey = "_Color";
  static constexpr const char* ColorDimKey = "_ColorDim";
  static constexpr const char* CircleActive = "_CircleActive";
  static constexpr const char* Radius = "_Radius";
  static constexpr const char* Offset = "_Offset";
  static constexpr const char* Angle = "_Angle";
  static constexpr const char* Fill = "_Fill";
  static constexpr const char* OrthographicSize = "_OrthographicSize";

  static constexpr const char* Ability = "Ability";
  static constexpr const char* AbilitySpeedMultiplier = "AbilitySpeedMultiplier";
  static constexpr const char* Alive = "Alive";
  static constexpr const char* Attack = "Attack";
  static constexpr const char* AttackSpeedMultiplier = "AttackSpeedMultiplier";
  static constexpr const char* Once = "Once";
  static constexpr const char* Win = "Win";
  static constexpr const char* Speed = "Speed";

  // Spelled where they are used elsewhere; kept here so there is one spelling.
  static constexpr const char* LevelEnabledKeyPrefix = "_levelEnabled ";
  // Goes after the varying part of the key, whereas the prefix above goes before it and ends in a
  // space that belongs to the key.
  static constexpr const char* MonsterUnlockedKeySuffix = "_unlocked";
};

}  // namespace skyrend
