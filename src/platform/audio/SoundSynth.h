#pragma once
// Makes the game's sounds from oscillators and noise: mono samples from -1 to 1 at the given rate. The same
// rate always gives the same samples. The rotor loop's length is a whole number of blade beats, so it loops
// without a click.
#include <vector>

#include "platform/audio/Sound.h"

namespace skyrend {

class SoundSynth {
 public:
  SoundSynth() = delete;
  static std::vector<float> Generate(Sound sound, int sampleRate);
  // Blade beats per second of the rotor loop at pitch 1.
  static constexpr float RotorBeatsPerSecond = 12.0f;
};

}  // namespace skyrend
