#pragma once
// Plays the game's sounds through the page's Web Audio, mixed by the same SoundMixer as on the desktop. The
// page's audio runs on the main thread's script processor, so the mixer needs no lock. Browsers start audio
// only after the player touches the page: until then the sounds play silently, and time runs on.
#include <memory>

#include "platform/audio/ISoundPlayer.h"
#include "platform/audio/SoundMixer.h"

namespace skyrend::web {

class WebSoundPlayer final : public ISoundPlayer {
 public:
  WebSoundPlayer() = default;
  ~WebSoundPlayer() override;
  WebSoundPlayer(const WebSoundPlayer&) = delete;
  WebSoundPlayer& operator=(const WebSoundPlayer&) = delete;

  // False when the page has no Web Audio; the player then stays silent.
  bool Open();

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

  // Called by the page's audio callback: `frames` stereo frames, interleaved.
  void Mix(float* out, int frames);

 private:
  std::unique_ptr<SoundMixer> _mixer;
  bool _muted = false;
  float _volume = 1.0f;
  bool _paused = false;
};

}  // namespace skyrend::web
