/*
 * Converts sounds to and from their names through one table in enum order. The "None" given for
 * out-of-range values is not in the table, so it does not parse back to a sound.
 */
#include "platform/audio/Sound.h"

#include <array>
#include <cctype>

namespace skyrend {

namespace {
constexpr std::array<std::string_view, static_cast<size_t>(Sound::Count)> Names = {
    "RotorLoop", "MissileLaunch", "Explosion", "CoinPickup", "CoinSpend", "UpgradeBought", "LevelComplete"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for negative values, which a plain char can hold
  // for non-ASCII bytes.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

std::string_view SoundName(Sound sound) {
  const auto i = static_cast<size_t>(sound);
  return i < Names.size() ? Names[i] : "None";
}

std::optional<Sound> SoundFromName(std::string_view name) {
  for (size_t i = 0; i < Names.size(); ++i)
    if (EqualsIgnoreCase(Names[i], name)) return static_cast<Sound>(i);
  return std::nullopt;
}

}  // namespace skyrend
