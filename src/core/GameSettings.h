#pragma once
// The player's settings: sound volume (0 to 100), mute, fullscreen and render quality, kept in the
// preference store under their own keys and applied to the sound player, the screen and the renderer. Only a
// change the player makes is written; a fresh game reads the defaults (full volume, sound on, windowed, auto
// quality).
#include <string_view>

#include "platform/render/RenderQuality.h"

namespace skyrend {

class PrefsStore;
class World;

struct GameSettings {
  static constexpr int MaxVolume = 100;
  static constexpr int VolumeStep = 10;

  int volume = MaxVolume;
  bool muted = false;
  bool fullscreen = false;
  RenderQuality quality = RenderQuality::Auto;

  // Saved values out of range are read into it, with one warning naming the key.
  static GameSettings Load(PrefsStore& prefs);
  // Writes the one value that changed from `before` (nothing when none did).
  void SaveChanges(PrefsStore& prefs, const GameSettings& before) const;
  // Sound volume and mute heard at once, fullscreen and quality asked of the window.
  void Apply(World& world) const;
};

}  // namespace skyrend
