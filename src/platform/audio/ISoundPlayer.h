#pragma once
// How game code makes sounds without knowing the audio library. The windowed build plays them through the
// sound card; headless runs and tests use a SilentSoundPlayer. Reached as the World service ISoundPlayer
// (it may be missing: code that plays a sound checks for it).
//
// One-shot sounds overlap freely. A looped sound plays once at most: starting it again only changes its
// volume. Muting silences everything but keeps time running, so nothing bursts out on unmuting.
#include "platform/audio/Sound.h"

namespace skyrend {

class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;

  // Volume from 0 to 1.
  virtual void Play(Sound sound, float volume = 1.0f) = 0;

  virtual void StartLoop(Sound sound, float volume = 1.0f) = 0;
  virtual void StopLoop(Sound sound) = 0;
  // 1 is the recorded pitch; 2 an octave up (and twice as fast). Clamped to [0.25, 4].
  virtual void SetLoopPitch(Sound sound, float pitch) = 0;
  virtual void SetLoopVolume(Sound sound, float volume) = 0;

  virtual void SetMuted(bool muted) = 0;
  virtual bool Muted() const = 0;
  // Loudness of everything, 0 (silent) to 1 (as recorded), heard at once.
  virtual void SetVolume(float volume) = 0;
  virtual float Volume() const = 0;
  // A paused player is silent and holds every sound where it is; resuming goes on from there.
  virtual void SetPaused(bool paused) = 0;
  virtual bool Paused() const = 0;
};

}  // namespace skyrend
