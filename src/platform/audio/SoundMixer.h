#pragma once
// Mixes the game's sounds into interleaved stereo float samples: what an audio device callback asks for.
// It owns one clip per sound (made by SoundSynth at its rate, or replaced by tests), a fixed set of one-shot
// voices and one loop per sound. Mixing allocates nothing, so it is safe on the audio thread; the caller
// keeps other threads out while it mixes (SDL's device lock).
//
// When every voice is busy a new one-shot takes the voice nearest its end. Loops read their clip at their
// pitch with linear interpolation.
#include <array>
#include <vector>

#include "platform/audio/Sound.h"

namespace skyrend {

class SoundMixer {
 public:
  static constexpr int MaxVoices = 24;
  static constexpr float MinPitch = 0.25f;
  static constexpr float MaxPitch = 4.0f;
  static float ClampPitch(float pitch);

  explicit SoundMixer(int sampleRate);

  int SampleRate() const { return _rate; }
  void SetClip(Sound sound, std::vector<float> samples);
  const std::vector<float>& Clip(Sound sound) const;

  void Play(Sound sound, float volume);
  void StartLoop(Sound sound, float volume);
  void StopLoop(Sound sound);
  void SetLoopPitch(Sound sound, float pitch);
  void SetLoopVolume(Sound sound, float volume);
  void SetMuted(bool muted) { _muted = muted; }
  bool Muted() const { return _muted; }
  // Scales everything (0..1).
  void SetMasterVolume(float volume);
  float MasterVolume() const { return _master; }
  // Paused: silence, every voice and loop held where it is, and one-shots asked for meanwhile dropped.
  void SetPaused(bool paused) { _paused = paused; }
  bool Paused() const { return _paused; }

  int ActiveVoices() const;
  bool LoopPlaying(Sound sound) const;

  // Writes `frames` stereo frames (2 × frames floats).
  void Mix(float* out, int frames);

 private:
  struct Voice {
    const std::vector<float>* clip = nullptr;
    size_t position = 0;
    float volume = 1;
  };
  struct Loop {
    bool playing = false;
    double position = 0;
    float pitch = 1;
    float volume = 1;
  };
  static constexpr size_t SoundCount = static_cast<size_t>(Sound::Count);

  int _rate;
  std::array<std::vector<float>, SoundCount> _clips;
  std::array<Voice, MaxVoices> _voices{};
  std::array<Loop, SoundCount> _loops{};
  float _master = 0.8f;
  bool _muted = false;
  bool _paused = false;
};

}  // namespace skyrend
