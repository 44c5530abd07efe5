/*
 * Lets SDL's audio thread pull stereo float samples from a SoundMixer while the game's calls
 * change that mixer under the device lock. Mute, pause and volume are also kept in the player, so
 * values set before Open reach the mixer once it is made. Without a device the sounds and loops
 * asked for are dropped, not queued.
 */
#include "platform/gl/SdlSoundPlayer.h"
#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include "platform/gl/QuietStderr.h"

namespace skyrend::gl {

namespace {
// The mix's loudness at full volume: room for a few sounds at once before they clip.
constexpr float FullVolume = 0.8f;
}  // namespace

// Closing the device ends the callbacks, so this must come before _mixer is destroyed with the
// other members.
SdlSoundPlayer::~SdlSoundPlayer() {
  if (_device) SDL_CloseAudioDevice(_device);
  if (_audioInitialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundPlayer::Open(std::string* error) {
  std::string reason;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = SDL_GetError();
    } else {
      // Set before the device is tried, so the destructor also undoes the start when no device
      // opens.
      _audioInitialised = true;
      SDL_AudioSpec want{}, have{};
      want.freq = 48000;
      want.format = AUDIO_F32SYS;
      want.channels = 2;
      want.samples = 1024;
      want.callback = &SdlSoundPlayer::Callback;
      want.userdata = this;
      // The mixer is made for the device's rate, so it must exist before the first callback: open paused.
      _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
      if (!_device) {
        reason = SDL_GetError();
      } else {
        // Only the rate may differ from what was asked: a 44100 Hz device gets a 44100 Hz mixer,
        // while SDL converts from stereo floats itself.
        _mixer = std::make_unique<SoundMixer>(have.freq);
        _mixer->SetMuted(_muted);
        _mixer->SetPaused(_paused);
        _mixer->SetMasterVolume(FullVolume * _volume);
        SDL_PauseAudioDevice(_device, 0);
      }
    }
  }
  if (!_device) {
    *error = reason.empty() ? "no audio device" : reason;
    return false;
  }
  return true;
}

void SdlSoundPlayer::Callback(void* self, unsigned char* stream, int bytes) {
  auto* player = static_cast<SdlSoundPlayer*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  // A frame is two floats, 8 bytes: 8192 bytes make 1024 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (player->_mixer)
    player->_mixer->Mix(out, frames);
  else
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
}

// The callback cannot run while f does, so f should be short.
template <class F>
void SdlSoundPlayer::Locked(F f) {
  if (!_device || !_mixer) return;
  SDL_LockAudioDevice(_device);
  f(*_mixer);
  SDL_UnlockAudioDevice(_device);
}

void SdlSoundPlayer::Play(Sound sound, float volume) {
  Locked([&](SoundMixer& m) { m.Play(sound, volume); });
}

void SdlSoundPlayer::StartLoop(Sound sound, float volume) {
  Locked([&](SoundMixer& m) { m.StartLoop(sound, volume); });
}

void SdlSoundPlayer::StopLoop(Sound sound) {
  Locked([&](SoundMixer& m) { m.StopLoop(sound); });
}

void SdlSoundPlayer::SetLoopPitch(Sound sound, float pitch) {
  Locked([&](SoundMixer& m) { m.SetLoopPitch(sound, pitch); });
}

void SdlSoundPlayer::SetLoopVolume(Sound sound, float volume) {
  Locked([&](SoundMixer& m) { m.SetLoopVolume(sound, volume); });
}

void SdlSoundPlayer::SetVolume(float volume) {
  // A NaN would pass through the clamp and stay in _volume.
  if (!std::isfinite(volume)) return;
  _volume = std::clamp(volume, 0.0f, 1.0f);
  Locked([&](SoundMixer& m) { m.SetMasterVolume(FullVolume * _volume); });
}

void SdlSoundPlayer::SetPaused(bool paused) {
  _paused = paused;
  Locked([&](SoundMixer& m) { m.SetPaused(paused); });
}

void SdlSoundPlayer::SetMuted(bool muted) {
  _muted = muted;
  Locked([&](SoundMixer& m) { m.SetMuted(muted); });
}

}  // namespace skyrend::gl
