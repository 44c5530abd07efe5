#pragma once
// Plays the game's sounds through SDL's audio device, mixed by a SoundMixer on the audio thread. When there
// is no device it says so in one line and goes on silently: the game plays the same without sound.
#include <memory>
#include <string>

#include "platform/audio/ISoundPlayer.h"
#include "platform/audio/SoundMixer.h"

namespace skyrend::gl {

class SdlSoundPlayer final : public ISoundPlayer {
 public:
  SdlSoundPlayer() = default;
  ~SdlSoundPlayer() override;
  SdlSoundPlayer(const SdlSoundPlayer&) = delete;
  SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

  // False (with the reason in `error`) when no device could be opened; the player then stays silent.
  bool Open(std::string* error);
  bool HasDevice() const { return _device != 0; }

  void Play(Sound sound, float volume = 1.0f) override;
  void StartLoop(Sound sound, float volume = 1.0f) override;
  void StopLoop(Sound sound) override;
  void SetLoopPitch(Sound sound, float pitch) override;
  void SetLoopVolume(Sound sound, float volume) override;
  void SetMuted(bool muted) override;
  bool Muted() const override { return _muted; }
  void SetVolume(float volume) override;
  float Volume() const override { return _volume; }
  void SetPaused(bool paused) override;
  bool Paused() const override { return _paused; }

 private:
  static void Callback(void* self, unsigned char* stream, int bytes);
  template <class F>
  void Locked(F f);

  std::unique_ptr<SoundMixer> _mixer;
  unsigned _device = 0;
  bool _audioInitialised = false;
  bool _muted = false;
  bool _paused = false;
  float _volume = 1.0f;
};

}  // namespace skyrend::gl
