#pragma once
// The game's sounds by name. They are made in code (SoundSynth), so the game ships no audio files.
#include <optional>
#include <string_view>

namespace skyrend {

enum class Sound {
  RotorLoop,  // the helicopter's blades; looped, pitched by how far it has taken off
  MissileLaunch,
  Explosion,
  CoinPickup,
  CoinSpend,
  UpgradeBought,
  LevelComplete,
  Count
};

// "RotorLoop", "MissileLaunch", ...; "None" for out-of-range values.
std::string_view SoundName(Sound sound);
// Case-insensitive inverse of SoundName.
std::optional<Sound> SoundFromName(std::string_view name);

}  // namespace skyrend
