#pragma once
// Game code plays its sounds through the world's sound player when there is one; content tools and most
// tests run without one, and there a sound is simply not heard.
#include "platform/audio/ISoundPlayer.h"
#include "platform/scene/World.h"

namespace skyrend {

inline void PlayGameSound(const World& world, Sound sound, float volume = 1.0f) {
  if (ISoundPlayer* player = world.Service<ISoundPlayer>()) player->Play(sound, volume);
}

}  // namespace skyrend
