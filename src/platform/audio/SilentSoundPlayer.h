#pragma once
// A sound player without output, for headless runs and tests. It remembers what was asked of it, so tests
// can check that the game asked for the right sounds.
#include <array>

#include "platform/audio/ISoundPlayer.h"

namespace skyrend {

class SilentSoundPlayer final : public ISoundPlayer {
 public:
  void Play(Sound sound, float volume = 1.0f) override;
  void StartLoop(Sound sound, float volume = 1.0f) override;
  void StopLoop(Sound sound) override;
  void SetLoopPitch(Sound sound, float pitch) override;
  void SetLoopVolume(Sound sound, float volume) override;
  void SetMuted(bool muted) override { _muted = muted; }
  bool Muted() const override { return _muted; }
  void SetVolume(float volume) override;
  float Volume() const override { return _volume; }
  void SetPaused(bool paused) override { _paused = paused; }
  bool Paused() const override { return _paused; }

  int Plays(Sound sound) const;
  bool LoopPlaying(Sound sound) const;
  float LoopPitch(Sound sound) const;

 private:
  struct State {
    int plays = 0;
    bool looping = false;
    float pitch = 1.0f;
    float volume = 1.0f;
  };
  State* Find(Sound sound);
  const State* Find(Sound sound) const;

  std::array<State, static_cast<size_t>(Sound::Count)> _states{};
  bool _muted = false;
  bool _paused = false;
  float _volume = 1.0f;
};

}  // namespace skyrend
