/*
 * Records sound requests instead of playing them. Find turns a Sound into an index, and the calls
 * then update or read that sound's entry: a play count, a looping flag, a pitch and a volume.
 * Mute, pause and overall volume are stored separately and do not affect what gets counted.
 */
#include "platform/audio/SilentSoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundMixer.h"

namespace skyrend {

SilentSoundPlayer::State* SilentSoundPlayer::Find(Sound sound) {
  const auto i = static_cast<size_t>(sound);
  // Sound::Count and out-of-range casts give null, negative ones because they wrap to huge
  // indices; setters then do nothing and getters return defaults.
  return i < _states.size() ? &_states[i] : nullptr;
}

const SilentSoundPlayer::State* SilentSoundPlayer::Find(Sound sound) const {
  const auto i = static_cast<size_t>(sound);
  return i < _states.size() ? &_states[i] : nullptr;
}

void SilentSoundPlayer::Play(Sound sound, float) {
  if (State* s = Find(sound)) ++s->plays;
}

void SilentSoundPlayer::StartLoop(Sound sound, float volume) {
  if (State* s = Find(sound)) {
    s->looping = true;
    s->volume = volume;
  }
}

void SilentSoundPlayer::StopLoop(Sound sound) {
  if (State* s = Find(sound)) s->looping = false;
}

void SilentSoundPlayer::SetLoopPitch(Sound sound, float pitch) {
  if (State* s = Find(sound)) s->pitch = SoundMixer::ClampPitch(pitch);
}

void SilentSoundPlayer::SetLoopVolume(Sound sound, float volume) {
  if (State* s = Find(sound)) s->volume = volume;
}

int SilentSoundPlayer::Plays(Sound sound) const {
  const State* s = Find(sound);
  return s ? s->plays : 0;
}

bool SilentSoundPlayer::LoopPlaying(Sound sound) const {
  const State* s = Find(sound);
  return s && s->looping;
}

float SilentSoundPlayer::LoopPitch(Sound sound) const {
  const State* s = Find(sound);
  return s ? s->pitch : 1.0f;
}

void SilentSoundPlayer::SetVolume(float volume) {
  // NaN and infinity keep the previous volume, while 1.5 is stored as 1.
  _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : _volume;
}

}  // namespace skyrend
