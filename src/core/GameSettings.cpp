/*
 * Moves the player's settings between the preference store, a plain struct and the running
 * systems. Load checks the range of each value, SaveChanges compares the struct with an earlier
 * copy, and Apply passes on all four values. Code that changes a setting therefore keeps a copy
 * first, edits, then saves against that copy and applies.
 */
#include "core/GameSettings.h"

#include <algorithm>

#include "core/Constants.h"
#include "platform/Log.h"
#include "platform/audio/ISoundPlayer.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"

namespace skyrend {

namespace {
// A saved volume of 130 is read as 100 and one of -5 as 0. The store is left alone, so the warning
// comes back on each load until that setting is changed.
int ReadRanged(PrefsStore& prefs, std::string_view key, int fallback, int lo, int hi) {
  const int value = prefs.GetInt(key, fallback);
  if (value >= lo && value <= hi) return value;
  const int kept = std::clamp(value, lo, hi);
  Log::Warning("saved \"{}\" holds {}, outside {} to {}; using {}", key, value, lo, hi, kept);
  return kept;
}
}  // namespace

GameSettings GameSettings::Load(PrefsStore& prefs) {
  GameSettings s;
  s.volume = ReadRanged(prefs, Constants::SoundVolumeKey, MaxVolume, 0, MaxVolume);
  // A flag outside 0 and 1 is clamped first, so a saved 7 reads as muted and a -1 as not muted.
  s.muted = ReadRanged(prefs, Constants::SoundMutedKey, 0, 0, 1) == 1;
  s.fullscreen = ReadRanged(prefs, Constants::FullscreenKey, 0, 0, 1) == 1;
  // Saved as the quality's place in low, medium, high, auto.
  s.quality = static_cast<RenderQuality>(
      ReadRanged(prefs, Constants::RenderQualityKey, static_cast<int>(RenderQuality::Auto),
                 static_cast<int>(RenderQuality::Low), static_cast<int>(RenderQuality::Auto)));
  return s;
}

void GameSettings::SaveChanges(PrefsStore& prefs, const GameSettings& before) const {
  if (volume != before.volume) prefs.SetInt(Constants::SoundVolumeKey, volume);
  if (muted != before.muted) prefs.SetInt(Constants::SoundMutedKey, muted ? 1 : 0);
  if (fullscreen != before.fullscreen) prefs.SetInt(Constants::FullscreenKey, fullscreen ? 1 : 0);
  if (quality != before.quality) prefs.SetInt(Constants::RenderQualityKey, static_cast<int>(quality));
}

void GameSettings::Apply(World& world) const {
  if (ISoundPlayer* sound = world.Service<ISoundPlayer>()) {
    // The cast comes before the division, since whole numbers would turn 30 / 100 into 0 instead
    // of 0.3.
    sound->SetVolume(static_cast<float>(volume) / MaxVolume);
    sound->SetMuted(muted);
  }
  // Systems are optional here: a world without a screen or renderer skips that setting.
  if (Screen* screen = world.FindSystem<Screen>()) screen->RequestFullscreen(fullscreen);
  if (RenderSystem* render = world.FindSystem<RenderSystem>()) render->RequestQuality(quality);
}

}  // namespace skyrend
